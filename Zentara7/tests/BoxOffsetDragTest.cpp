// A box dragged with Shift moves only within its layout: the first box of a branch moves the
// branch, a later box its own offset, which never goes below 0, and the chart's orientation
// turns the drag into the chart's own axes.
#include <QTimer>

#include "ChartContentsFixture.h"
#include "MouseGestures.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CPosLayout.h"

namespace chartwin {
namespace {

class BoxOffsetDragTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    children = ChildrenOf(manager->GetXPosition());
    view->ScrollToBox(manager, true, false);
    Pump();
  }
  void TearDown() override {
    children.clear();
    ChartClipboardTest::TearDown();
  }
  CPoint Centre(XChPosition* position) const {
    CDRect rect = BoxOf(view, position)->GetHighlightRect();
    view->ABStoDP(rect);
    return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  // Pressed with Shift on the box, dragged by the move and released.
  void ShiftDrag(XChPosition* position, QPoint move) {
    const CPoint centre = Centre(position);
    const QPoint from(centre.x, centre.y), to = from + move;
    QTest::mousePress(Window(), Qt::LeftButton, Qt::ShiftModifier, from);
    // The moves the tracker follows, once its loop runs.
    QTimer::singleShot(0, Window(), [=, this] {
      for (int i = 1; i <= 4; ++i) MoveHeld(Window(), from + move * i / 4, Qt::ShiftModifier);
      QTest::mouseRelease(Window(), Qt::LeftButton, Qt::ShiftModifier, to);
    });
    // Beyond the drag distance the press becomes the Shift-drag.
    MoveHeld(Window(), from + QPoint(move.x() > 0 ? 6 : -6, 0), Qt::ShiftModifier);
    Pump();
  }
  static CPosLayout BoxLayout(XChPosition* position) {
    CPosLayout layout(CPosLayout::M_BOX_DISPLACEMENT);
    position->GetPosLayout(layout, 0);
    return layout;
  }
  static CBranchLayout Branch(XChPosition* position) {
    CBranchLayout layout(CBranchLayout::M_DISPLACEMENT);
    position->GetBranchLayout(layout);
    return layout;
  }
  double Inches(int pixels) const { return view->DPtoABS(pixels, 0).cx; }

  CZTBox* manager = nullptr;
  std::vector<XPtr<XChPosition>> children;
};

TEST_F(BoxOffsetDragTest, TheFirstBoxMovesItsBranchWhereItsOutlineWasDroppedALaterBoxItsOwnOffset) {
  XChPosition* first = children[0].get();
  XChPosition* second = children[1].get();
  XPtr<XChPosition> head(manager->GetXPosition());
  struct Case {
    const char* name;
    XChPosition* dragged;
    bool movesBranch;
  } const cases[] = {
      {"the first box", first, true},
      {"a later box", second, false},
  };
  for (const Case& c : cases) {
    view->ClearSelection(true, true);
    const CBranchLayout branchBefore = Branch(head.get());
    const CPosLayout firstBefore = BoxLayout(first), secondBefore = BoxLayout(second);
    const CPoint firstAt = Centre(first), secondAt = Centre(second), headAt = Centre(head.get());
    const int steps = Steps();
    ShiftDrag(c.dragged, QPoint(40, 30));
    EXPECT_EQ(Steps(), steps + 1) << c.name;
    EXPECT_EQ(Centre(head.get()), headAt) << c.name;
    const CPoint firstNow = Centre(first), secondNow = Centre(second);
    if (c.movesBranch) {
      // The branch comes down where its outline was dropped; the boxes keep their own offsets.
      EXPECT_NEAR(firstNow.y - firstAt.y, 30, 2) << c.name;
      EXPECT_NEAR(secondNow.y - secondAt.y, 30, 2) << c.name;
      EXPECT_NEAR(Branch(head.get()).displacement.first, branchBefore.displacement.first - Inches(40), 1e-6) << c.name;
      EXPECT_EQ(BoxLayout(first).boxDisplacement, firstBefore.boxDisplacement) << c.name;
      EXPECT_EQ(BoxLayout(second).boxDisplacement, secondBefore.boxDisplacement) << c.name;
    } else {
      EXPECT_EQ(firstNow, firstAt) << c.name;
      EXPECT_NEAR(secondNow.y - secondAt.y, 30, 2) << c.name;
      EXPECT_NEAR(BoxLayout(second).boxDisplacement.first, secondBefore.boxDisplacement.first + Inches(40), 1e-6)
          << c.name;
      EXPECT_EQ(Branch(head.get()).displacement, branchBefore.displacement) << c.name;
    }
    Run(view, kUndo);
    Pump();
    EXPECT_EQ(Centre(first), firstAt) << c.name;
    manager = BoxOf(view, head.get());
    ASSERT_TRUE(manager);
  }
}

TEST_F(BoxOffsetDragTest, AnOffsetNeverGoesBelowZeroAndTheOrientationTurnsTheDrag) {
  XChPosition* second = children[1].get();
  ShiftDrag(second, QPoint(-200, 0));
  EXPECT_EQ(BoxLayout(second).boxDisplacement, std::make_pair(0.0, 0.0));
  Run(view, kUndo);
  Pump();

  CChartStyle turned(CChartStyle::M_MAP_ORIENTATION);
  turned.mapOrientation = 1;
  ASSERT_TRUE(document->GetModel().DoCommandOnObject(view->GetZTChart()->GetXChart(),
                                                     MakeProperty(XP_CHART, turned).get(), 6, 0));
  Pump();
  ShiftDrag(second, QPoint(40, 0));
  const CPosLayout layout = BoxLayout(second);
  EXPECT_NEAR(layout.boxDisplacement.second, Inches(40), 1e-6);
  EXPECT_EQ(layout.boxDisplacement.first, 0.0);
}

}  // namespace
}  // namespace chartwin

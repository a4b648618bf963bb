// The tools that move by dragging, on a real chart window: the whole chart on its page, a box
// placed freely with and without Shift, Snap To Chart, and the side and flip of a free-form box's
// incoming line from its context menu.
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "ToolFixture.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "controllers/MoveControllers.h"
#include "document/ModelProperties.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

constexpr UINT kMoveChartTool = 346, kFreeFormTool = 33181, kSnapToChart = 33182;
constexpr UINT kConnectLeft = 33205, kConnectRight = 33206, kConnectTop = 33207, kConnectBottom = 33208, kFlip = 33209;

class MoveToolsTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    const CRect client = view->GetClientRect();
    for (CZTBox* box : Boxes(view))
      if (!target && box->IsSelectable() && !box->IsIntermediate() && !box->IsHiddenBox() && !box->IsMultiRecord() &&
          box->GetParentBox(true) && box->GetXPosition() && client.PtInRect(CPoint(Inside(box).x(), Inside(box).y())))
        target = box;
    ASSERT_TRUE(target);
    position = XPtr<XChPosition>(target->GetXPosition());
  }
  void TearDown() override {
    position.Release();
    ToolTest::TearDown();
  }
  CZTBox* Target() const { return dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 0)); }
  QPoint Inside(CZTBox* box) const {
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    return QPoint(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  }
  CPosLayout Layout() const {
    const XPtr<XProperty> read = ReadProperty(position.get(), XP_POS_LAYOUT);
    return read ? dynamic_cast<const CPosLayout&>(*read) : CPosLayout();
  }
  bool IsFreeForm() const { return (Layout().flags & CPosLayout::F_FREE_FORM) != 0; }
  // Drags the target with the free-form tool by the pixels.
  void DragTarget(QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Choose(kFreeFormTool);
    ASSERT_EQ(Kind(), 4);
    const QPoint from = Inside(Target());
    PressAndDrag(Window(), from, {from + by / 2, from + by}, modifiers);
    Pump();
  }
  // A right click on the target with the free-form tool; the menu it shows is closed at once and
  // its items' check marks recorded.
  std::map<UINT, bool> RightClickTarget() {
    // Kept by the timer, which may fire after a click that showed no menu.
    auto checked = std::make_shared<std::map<UINT, bool>>();
    QTimer::singleShot(50, [checked] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu())
          for (QAction* item : sub->actions()) (*checked)[item->data().toUInt()] = item->isChecked();
        else
          (*checked)[action->data().toUInt()] = action->isChecked();
      menu->close();
    });
    const QPoint at = Inside(Target());
    QTest::mouseMove(Window(), at);
    QTest::mousePress(Window(), Qt::RightButton, {}, at);
    QTest::mouseRelease(Window(), Qt::RightButton, {}, at);
    Pump();
    return *checked;
  }
  // The incoming line's free-form bits as the position answers them.
  DWORD LineFlags() const {
    XPtr<XProperty> read;
    EXPECT_TRUE(XCreateProp(&read, XP_LINE));
    read->SetMembers(CLineStyle::M_FREE_FORM);
    EXPECT_TRUE(GetObjectProp(position.get(), read.get()) && (read->GetMembers() & CLineStyle::M_FREE_FORM));
    return DWORD(dynamic_cast<const CLineStyle&>(*read).lineKind) & CLineStyle::kFreeFormBits;
  }

  CZTBox* target = nullptr;
  XPtr<XChPosition> position;
};

TEST_F(MoveToolsTest, AMoveChartDragOfThreePixelsChangesNothingAndOneOfSixMovesTheRootRight) {
  // The sample fills its pages; a new chart's box leaves the rest of its page free.
  Close(view);
  position.Release();
  subChart.Release();
  document = NewDocument();
  ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
  view = Open();
  const std::vector<CZTBox*> boxes = Boxes(view);
  ASSERT_FALSE(boxes.empty());
  const QPoint from = Inside(boxes.front());
  Choose(kMoveChartTool);
  ASSERT_EQ(Kind(), 9);
  const CDPoint root = view->GetZTChart()->GetRootPosition();
  const int steps = Steps();
  PressAndDrag(Window(), from, {from + QPoint(1, 0), from + QPoint(3, 0)});
  EXPECT_EQ(Steps(), steps);
  EXPECT_DOUBLE_EQ(view->GetZTChart()->GetRootPosition().x, root.x);

  PressAndDrag(Window(), from, {from + QPoint(3, 0), from + QPoint(6, 0)});
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change chart offset"));
  const CDPoint moved = view->GetZTChart()->GetRootPosition();
  EXPECT_NEAR(moved.x - root.x, view->DPtoABS(6, 0).cx, 1e-6);
  EXPECT_DOUBLE_EQ(moved.y, root.y);
  EXPECT_EQ(Kind(), 9);
}

TEST_F(MoveToolsTest, AFreeFormDragPlacesTheBoxFreelyAndShiftKeepsOnlyTheLargerDirection) {
  const struct {
    QPoint by;
    Qt::KeyboardModifiers modifiers;
    QPoint expected;
  } cases[] = {
      {{30, 12}, Qt::NoModifier, {30, 12}},
      {{30, 12}, Qt::ShiftModifier, {30, 0}},
      {{-8, 26}, Qt::ShiftModifier, {0, 26}},
  };
  for (const auto& c : cases) {
    const CDRect before = Target()->GetDrawRect();
    const int steps = Steps();
    DragTarget(c.by, c.modifiers);
    EXPECT_EQ(Steps(), steps + 1) << c.by.x() << "," << c.by.y();
    EXPECT_EQ(UndoText(), UndoOf("Free Form Layout"));
    ASSERT_TRUE(IsFreeForm());
    const CDSize expected = view->DPtoABS(c.expected.x(), c.expected.y());
    const CPosLayout layout = Layout();
    EXPECT_NEAR(layout.boxDisplacement.first, before.left + expected.cx, 1e-6) << c.by.x() << "," << c.by.y();
    EXPECT_NEAR(layout.boxDisplacement.second, before.top + expected.cy, 1e-6) << c.by.x() << "," << c.by.y();
  }
}

TEST_F(MoveToolsTest, SnapToChartPutsTheRightClickedBoxBackIntoTheLayout) {
  DragTarget({40, 20});
  ASSERT_TRUE(IsFreeForm());
  EXPECT_FALSE(StateIn(view, kSnapToChart).enabled);
  RightClickTarget();
  ASSERT_TRUE(StateIn(view, kSnapToChart).enabled);
  Run(view, kSnapToChart);
  Pump();
  EXPECT_FALSE(IsFreeForm());
  EXPECT_EQ(UndoText(), UndoOf("Snap to chart"));
  // The box is forgotten with the command.
  EXPECT_FALSE(StateIn(view, kSnapToChart).enabled);
}

// A change of the project or a rebuild of the chart may take the right-clicked box away: the
// tool forgets it, and Snap To Chart has nothing left to snap.
TEST_F(MoveToolsTest, TheRightClickedBoxIsForgottenWhenTheChartChangesUnderIt) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the page set-up changed, which rebuilds the chart",
       [&] {
         CSubChartStyle page(CSubChartStyle::M_PRINT_MARGINS);
         page.printMargins = CDoubleRect{0.5, 0.5, 0.5, 0.5};
         view->ChangePageSettings(view->GetXSubChart(), MakeProperty(XP_SUBCHART, page).get(), false);
       }},
      {"the box deleted",
       [&] {
         XPtr<CStdListIterator> deleted(new CStdListIterator);
         deleted->push_back(XPtr<vlx::XObj>(position.get()));
         ASSERT_TRUE(document->GetModel().DeleteObjects(deleted.get(), 0, nullptr));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Target());
    DragTarget({40, 20});
    ASSERT_TRUE(IsFreeForm());
    RightClickTarget();
    ASSERT_TRUE(StateIn(view, kSnapToChart).enabled);
    c.change();
    Pump();
    EXPECT_FALSE(StateIn(view, kSnapToChart).enabled);
    const int steps = Steps();
    Run(view, kSnapToChart);
    Pump();
    EXPECT_EQ(Steps(), steps);
  }
}

TEST_F(MoveToolsTest, TheConnectCommandsSetOneSideAndFlipTurnsItsBitOver) {
  DragTarget({40, 20});
  ASSERT_TRUE(IsFreeForm());
  EXPECT_EQ(LineFlags(), 0u);
  // Each row: the command, the flags it leaves.
  const struct {
    UINT command;
    DWORD flags;
  } steps[] = {
      {kConnectTop, 0x200}, {kConnectLeft, 0x100}, {kFlip, 0x180}, {kConnectBottom, 0x880},
      {kFlip, 0x800},       {kConnectRight, 0x400},
  };
  for (const auto& step : steps) {
    const std::map<UINT, bool> shown = RightClickTarget();
    ASSERT_TRUE(shown.count(step.command)) << step.command;
    Run(view, step.command);
    Pump();
    EXPECT_EQ(LineFlags(), step.flags) << step.command;
    EXPECT_EQ(UndoText(), UndoOf("Set Free-Form Properties"));
    // The layout routes the incoming line by them.
    int layoutFlags = 0;
    ASSERT_TRUE(Target()->IsFreeForm(layoutFlags));
    EXPECT_EQ(DWORD(layoutFlags), step.flags);
  }
  // The menu shows the flags as check marks.
  const std::map<UINT, bool> shown = RightClickTarget();
  EXPECT_TRUE(shown.at(kConnectRight));
  EXPECT_FALSE(shown.at(kConnectLeft));
  EXPECT_FALSE(shown.at(kFlip));
  // Undo gives the side before back.
  Run(view, 33092);
  Pump();
  EXPECT_EQ(LineFlags(), 0x800u);
}

TEST_F(MoveToolsTest, WithoutARightClickedFreeFormBoxTheConnectCommandsDoNothing) {
  Choose(kFreeFormTool);
  const int steps = Steps();
  Run(view, kConnectTop);
  EXPECT_EQ(Steps(), steps);
  // A box in the automatic layout has no free-form bits to set: a right click on it shows no menu.
  EXPECT_TRUE(RightClickTarget().empty());
  Run(view, kConnectTop);
  EXPECT_EQ(Steps(), steps);
}

}  // namespace
}  // namespace chartwin

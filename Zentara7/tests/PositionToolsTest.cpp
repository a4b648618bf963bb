// The position tools on a real chart window: the count a repeated choice raises, a click that
// inserts as many boxes in one step, Ctrl that keeps the clicked box, a collapsed box opened
// first, the fitted zoom given up, and the insertion keys.
#include "ToolFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "document/XPropList.h"
#include "controllers/NewPositionControllers.h"
#include "document/ZTModel.h"
#include "platform/ui/ScrollView.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

constexpr UINT kManagerTool = 188, kSubordinateTool = 186, kSubordinateKey = 33076;

class PositionToolsTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    for (CZTBox* box : Boxes(view))
      if (!target && box->IsSelectable() && !box->IsIntermediate() && !box->IsMultiRecord() && !box->GetChildSubChart() &&
          box->GetXPosition() && !box->GetXPosition()->HasSubChart() && box->GetXPosition()->CanInsert(2))
        target = box;
    ASSERT_TRUE(target);
    position = XPtr<XChPosition>(target->GetXPosition());
    view->ScrollToBox(target, true, false);
    Pump();
  }
  void TearDown() override {
    position.Release();
    ToolTest::TearDown();
  }
  // The box of the target position as the chart shows it now.
  CZTBox* Target() const { return dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 0)); }
  QPoint Inside(CZTBox* box) const {
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    return QPoint(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  }
  static std::vector<XPtr<XChPosition>> Children(XChPosition* parent) {
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> below;
    parent->EnumChildren(&below);
    for (XPtr<vlx::XObj> item; below && below->GetNext(&item);)
      if (XPtr<XChPosition> child(item.get()); child) children.push_back(child);
    return children;
  }
  int Subordinates() const {
    XPtr<XIterator> below;
    position->EnumChildren(&below);
    return below ? int(below->GetSize()) : 0;
  }
  CZTBox* target = nullptr;
  XPtr<XChPosition> position;
};

TEST_F(PositionToolsTest, ChosenThreeTimesTheSubordinateToolInsertsThreeInOneStepAndReturnsToSelect) {
  Choose(kSubordinateTool);
  const HCURSOR one = CursorAt(Inside(target));
  EXPECT_EQ(one, CZTController::GetToolCursor(1024));
  Choose(kSubordinateTool);
  Choose(kSubordinateTool);
  EXPECT_EQ(Tool()->GetCreateCount(), 3);
  EXPECT_EQ(frame.panes[IStatusPanes::kCountPane], "Create: 3");
  EXPECT_EQ(CursorAt(Inside(target)), CZTController::GetToolCursor(1029));
  const int before = Subordinates(), steps = Steps();
  PressAndDrag(Window(), Inside(target), {});
  EXPECT_EQ(Subordinates(), before + 3);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert subordinate(s)"));
  EXPECT_EQ(Kind(), 0);
}

TEST_F(PositionToolsTest, TheManagerToolKeepsItsCountAtOne) {
  Choose(kManagerTool);
  Choose(kManagerTool);
  EXPECT_EQ(Kind(), 13);
  EXPECT_EQ(Tool()->GetCreateCount(), 1);
}

TEST_F(PositionToolsTest, OneSubordinateKeepsTheToolAndACtrlClickReturnsToSelectWithTheClickedBoxActive) {
  Choose(kSubordinateTool);
  const int before = Subordinates();
  PressAndDrag(Window(), Inside(target), {});
  EXPECT_EQ(Subordinates(), before + 1);
  EXPECT_EQ(Kind(), 15);
  EXPECT_FALSE(view->GetSelection()->IsActiveElement(Target()));
  PressAndDrag(Window(), Inside(Target()), {}, Qt::ControlModifier);
  EXPECT_EQ(Subordinates(), before + 2);
  EXPECT_EQ(Kind(), 0);
  EXPECT_TRUE(view->GetSelection()->IsActiveElement(Target()));
}

TEST_F(PositionToolsTest, ASubordinateOfACollapsedBoxOpensItAndAFittedZoomBecomesNormal) {
  Choose(kSubordinateTool);
  PressAndDrag(Window(), Inside(target), {});
  ASSERT_TRUE(document->GetModel().SetCollapsed(position.get(), true, 0));
  Pump();
  ASSERT_TRUE(Target()->IsCollapsed());
  view->SetZoomMode(CZoomView::kZoomFit);
  Choose(kSubordinateTool);
  auto* tool = dynamic_cast<CNewPositionController*>(Tool());
  ASSERT_TRUE(tool);
  ASSERT_TRUE(tool->CreatePositions(Target()));
  EXPECT_FALSE(Target()->IsCollapsed());
  EXPECT_EQ(view->GetZoomMode(), CZoomView::kZoomNormal);
}

TEST_F(PositionToolsTest, TheInsertionKeyActsOnlyInTheSelectToolWithAHotBox) {
  const int before = Subordinates();
  // The active box is the hot box.
  view->SetActiveElement(target, true, false, true);
  ASSERT_EQ(view->GetHotBox(), target);
  Choose(kSubordinateKey);
  EXPECT_EQ(Subordinates(), before + 1);
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(StateIn(view, 251).checked, 1);
  Choose(kManagerTool);
  view->SetActiveElement(Target(), true, false, true);
  Choose(kSubordinateKey);
  EXPECT_EQ(Subordinates(), before + 1);
  EXPECT_EQ(Kind(), 13);
}

TEST_F(PositionToolsTest, AChosenBranchStyleArrangesTheNewBoxesInTheSameStep) {
  constexpr LONG kStyle = 20;
  // A box without subordinates: the new boxes are all it holds, and it takes their style.
  CZTBox* leaf = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!leaf && box->IsSelectable() && !box->IsIntermediate() && !box->IsMultiRecord() && box->GetXPosition() &&
        box->GetXPosition()->CanInsert(2) && !box->GetXPosition()->HasSubChart() && Children(box->GetXPosition()).empty())
      leaf = box;
  ASSERT_TRUE(leaf);
  const XPtr<XChPosition> superior(leaf->GetXPosition());
  CBranchLayout own(CBranchLayout::M_STYLE);
  ASSERT_TRUE(superior->GetBranchLayout(own));
  ASSERT_NE(own.style, kStyle);
  Choose(kSubordinateTool);
  Choose(kSubordinateTool);
  auto* tool = dynamic_cast<CNewPositionController*>(Tool());
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->GetBranchLayoutCode(), CNewPositionController::kNoLayout);
  tool->SetBranchLayoutCode(kStyle);
  const int steps = Steps();
  ASSERT_TRUE(tool->CreatePositions(leaf));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert subordinate(s)"));
  EXPECT_FALSE(Children(superior.get()).empty());
  CBranchLayout style(CBranchLayout::M_STYLE);
  ASSERT_TRUE(superior->GetBranchLayout(style));
  EXPECT_EQ(style.style, kStyle);
  // Undo takes the style back with the boxes.
  Run(view, 33092);
  Pump();
  EXPECT_TRUE(Children(superior.get()).empty());
  ASSERT_TRUE(superior->GetBranchLayout(style));
  EXPECT_EQ(style.style, own.style);
}

TEST_F(PositionToolsTest, AClickIntoAnEmptyChartCreatesItsRootBox) {
  Close(view);
  position.Release();
  subChart.Release();
  document = NewDocument();
  ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
  // Whatever the new chart holds goes first.
  std::vector<XChPosition*> top;
  subChart->ForEachBox([](XChPosition* box, void* list) { static_cast<std::vector<XChPosition*>*>(list)->push_back(box); },
                       &top, true, false);
  CXObjVector doomed;
  for (XChPosition* box : top) doomed.Add(box);
  if (!top.empty()) ASSERT_TRUE(document->GetModel().DeleteObjects(&doomed, 0, nullptr));
  ASSERT_TRUE(subChart->IsEmpty());
  view = Open();
  Choose(kSubordinateTool);
  PressAndDrag(Window(), QPoint(200, 200), {});
  Pump();
  EXPECT_FALSE(subChart->IsEmpty());
  EXPECT_EQ(UndoText(), UndoOf("Create root box"));
  EXPECT_EQ(Boxes(view).size(), 1u);
}

}  // namespace
}  // namespace chartwin

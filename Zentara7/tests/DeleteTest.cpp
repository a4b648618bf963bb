// Deleting from the chart window: a manager with its subordinates in one step that one Undo
// brings back, a connector segment that cannot go alone, a box with a sub-chart below it, and
// the window showing each step as a fresh paint would.
#include <QPixmap>
#include <QScreen>

#include "ToolFixture.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/SelectController.h"
#include "document/ZTModel.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

constexpr UINT kDeleteCommand = 150, kUndoCommand = 33092;

class DeleteTest : public ToolTest {
protected:
  static std::vector<XPtr<XChPosition>> Children(XChPosition* position) {
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> walk;
    position->EnumChildren(&walk);
    vlx::XObj* next = nullptr;
    for (; walk && walk->GetNext(&next); next = nullptr) {
      XPtr<vlx::XObj> held;
      held.Attach(next);
      if (auto* child = dynamic_cast<XChPosition*>(next)) children.emplace_back(child);
    }
    return children;
  }
  CZTBox* BoxOf(XChPosition* position) const {
    return dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position, 0));
  }
  // A box whose position has exactly two children, each a plain box without children.
  CZTBox* ManagerOfTwo() const {
    for (CZTBox* box : Boxes(view)) {
      XChPosition* position = box->GetXPosition();
      if (!position || !box->IsSelectable() || box->GetChildSubChart()) continue;
      const auto children = Children(position);
      if (children.size() == 2 && Children(children[0].get()).empty() && Children(children[1].get()).empty() &&
          BoxOf(children[0].get()) && BoxOf(children[1].get()))
        return box;
    }
    return nullptr;
  }
  void Select(const std::vector<CZTElement*>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) view->SetActiveElement(elements[i], i == 0, false, true);
  }
  int BoxCount() const { return int(Boxes(view).size()); }
  // The view's pixels as the display holds them, without painting anything.
  QImage Shown() const {
    QWidget* top = Window()->window();
    const QPixmap all = top->screen()->grabWindow(top->winId());
    return all.copy(QRect(Window()->mapTo(top, QPoint(0, 0)), Window()->size())).toImage();
  }
  // The same after the whole view was painted again.
  QImage Repainted() const {
    Window()->repaint();
    return Shown();
  }
  std::string CountPane() const {
    const auto pane = frame.panes.find(IStatusPanes::kCountPane);
    return pane == frame.panes.end() ? std::string() : pane->second;
  }
};

TEST_F(DeleteTest, AManagerWithTwoSubordinatesGoesInOneStepAndOneUndoBringsAllBack) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  XPtr<XChPosition> top(manager->GetXPosition());
  const auto children = Children(top.get());
  const std::u16string text = FieldText(manager->GetFirstField() ? manager->GetFirstField()->GetXField() : nullptr);
  Select({manager, BoxOf(children[0].get()), BoxOf(children[1].get())});
  ASSERT_TRUE(StateIn(view, kDeleteCommand).enabled);
  const int boxes = BoxCount(), steps = Steps();
  Run(view, kDeleteCommand);
  Pump();
  EXPECT_EQ(BoxCount(), boxes - 3);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Delete object(s)"));
  Run(view, kUndoCommand);
  Pump();
  EXPECT_EQ(BoxCount(), boxes);
  CZTBox* back = BoxOf(top.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(Children(top.get()).size(), 2u);
  EXPECT_EQ(FieldText(back->GetFirstField() ? back->GetFirstField()->GetXField() : nullptr), text);
}

// A subordinate box with its connector and the manager's collapse mark goes, and Undo brings it
// back; at 100 % and at 200 % the window then shows what a paint of the whole window shows, and
// the count pane counts the chart's boxes of the moment.
TEST_F(DeleteTest, DeleteAndUndoLeaveTheWindowAsAFreshPaintDrawsIt) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const XPtr<XChPosition> top(manager->GetXPosition());
  for (const double zoom : {1.0, 2.0}) {
    view->DoSetZoomLevel(zoom);
    view->ScrollToBox(BoxOf(top.get()), true, false);
    Pump();
    ASSERT_TRUE(Shown() == Repainted()) << zoom;
    Select({BoxOf(Children(top.get())[1].get())});
    Pump();
    for (const UINT step : {kDeleteCommand, kUndoCommand}) {
      Run(view, step);
      Pump();
      const QImage shown = Shown();
      EXPECT_TRUE(shown == Repainted()) << zoom << " after " << step;
      EXPECT_EQ(CountPane(), ToUtf8(view->GetStatusText().str())) << zoom << " after " << step;
    }
    EXPECT_EQ(Children(top.get()).size(), 2u);
  }
}

TEST_F(DeleteTest, TheOnlyBoxOfAPersonTakesThePersonAlongUnlessCtrlIsHeld) {
  XPtr<XChScenario> scenario;
  ASSERT_GE(view->GetXSubChart()->GetScenario(&scenario), 0);
  ASSERT_TRUE(scenario);
  const auto persons = [&] {
    XPtr<XIterator> all;
    scenario->EnumPersons(&all);
    return all ? all->GetSize() : 0;
  };
  for (const bool ctrl : {false, true}) {
    // A box without subordinates whose person holds no other box.
    CZTBox* leaf = nullptr;
    for (CZTBox* box : Boxes(view)) {
      XChPosition* position = box->GetXPosition();
      XPtr<XChOffice> office;
      XPtr<XChPerson> person;
      XPtr<XIterator> offices;
      if (leaf || !position || !box->IsSelectable() || !Children(position).empty() || !position->GetOffice(&office) ||
          !office || !office->GetPerson(&person) || !person)
        continue;
      person->EnumOffices(&offices);
      if (offices && offices->GetSize() == 1) leaf = box;
    }
    ASSERT_TRUE(leaf) << ctrl;
    Select({leaf});
    const LONG before = persons();
    const int steps = Steps();
    if (ctrl) QTest::keyPress(Window(), Qt::Key_Control);
    Run(view, kDeleteCommand);
    if (ctrl) QTest::keyRelease(Window(), Qt::Key_Control);
    Pump();
    EXPECT_EQ(Steps(), steps + 1) << ctrl;
    EXPECT_EQ(persons(), ctrl ? before : before - 1) << ctrl;
  }
}

TEST_F(DeleteTest, AConnectorSegmentAloneCannotBeDeletedAndNothingSelectedNeither) {
  EXPECT_FALSE(StateIn(view, kDeleteCommand).enabled);
  // The line below a manager, on the way to its subordinates.
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  view->ScrollToBox(manager, true, false);
  Pump();
  CDRect from = manager->GetDrawRect(), to = BoxOf(Children(manager->GetXPosition())[0].get())->GetDrawRect();
  view->ABStoDP(from);
  view->ABStoDP(to);
  CZTElement* segment = nullptr;
  const int x = int((from.left + from.right) / 2);
  for (int y = int(from.bottom) + 1; !segment && y < int(to.top); ++y)
    for (int dx = -2; !segment && dx <= 2; ++dx) {
      CHitTestInfo hit;
      if (Tool()->HitTest(CPoint(x + dx, y), hit) && hit.GetHitElement()->GetType() == eztConnectorSegment)
        segment = hit.GetHitElement();
    }
  ASSERT_TRUE(segment);
  Select({segment});
  ASSERT_FALSE(view->GetSelection()->IsEmpty());
  EXPECT_FALSE(StateIn(view, kDeleteCommand).enabled);
  EXPECT_FALSE(StateIn(view, 57635).enabled);
}

TEST_F(DeleteTest, TheRootBoxOfAShownBranchStaysWhileTheRestGoes) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const XPtr<XChPosition> top(manager->GetXPosition());
  const auto children = Children(top.get());
  view->SetActiveElement(manager, true, false, true);
  ASSERT_EQ(view->GetHotBox(), manager);
  Run(view, 33009);
  Pump();
  ASSERT_TRUE(view->GetZTChart()->IsBranchMode());
  ASSERT_EQ(view->GetZTChart()->GetBranchRootPosition(), top.get());
  Select({BoxOf(top.get()), BoxOf(children[0].get()), BoxOf(children[1].get())});
  ASSERT_TRUE(StateIn(view, kDeleteCommand).enabled);
  const int steps = Steps();
  Run(view, kDeleteCommand);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(BoxOf(top.get()));
  EXPECT_TRUE(Children(top.get()).empty());
}

TEST_F(DeleteTest, ABoxWithASubChartBelowTakesTheSubChartAlong) {
  CZTBox* split = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!split && box->IsSelectable() && box->GetChildSubChart() && dynamic_cast<CSelectController*>(Tool())->CanDeleteBox(box))
      split = box;
  if (!split) {
    // Split the chart at a box with subordinates.
    CZTBox* manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(document->GetModel().InsertSubChartBreak(manager->GetXPosition(), false, u"Below", 1));
    Pump();
    split = BoxOf(manager->GetXPosition());
  }
  ASSERT_TRUE(split && split->GetChildSubChart());
  const XPtr<XChPosition> position(split->GetXPosition());
  XPtr<XChSubChart> below = split->GetChildSubChart();
  XPtr<XChart> chart;
  ASSERT_GE(below->GetChart(&chart), 0);
  const auto subCharts = [&] {
    XPtr<XIterator> all;
    chart->EnumSubCharts2(&all);
    return all ? all->GetSize() : 0;
  };
  const LONG before = subCharts();
  Select({split});
  Run(view, kDeleteCommand);
  Pump();
  EXPECT_EQ(subCharts(), before - 1);
  EXPECT_FALSE(BoxOf(position.get()));
}

}  // namespace
}  // namespace chartwin

// The select tool under the mouse: a click selects at the release, never at the press; Ctrl
// toggles; a press becomes a drag only beyond the drag distance or after the drag delay; a right
// click keeps a multiple selection and opens its context menu, on one element the menu of its
// kind; a press on the title edits it; a double click selects a branch; a dotted-report mark shown as a callout asks which
// position to select; the drag settings come from the profile with their minimums.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "ChartWindowFixture.h"
#include "MouseGestures.h"
#include "VLZtxx/records/CChartStyle.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/CalloutDlg.h"
#include "controllers/SelectController.h"
#include "platform/ui/WinApp.h"

namespace chartwin {
namespace {

class SelectionTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    for (CZTBox* box : Boxes(view))
      if (box->IsSelectable() && !box->IsIntermediate() && !box->IsMultiRecord() && boxes.size() < 2)
        boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 2u);
    view->ScrollToBox(boxes[0], true, false);
    Pump();
  }

  QWidget* Window() const { return view->GetSafeHwnd(); }
  CSelectController* Tool() const { return dynamic_cast<CSelectController*>(view->GetViewport().GetController()); }
  // A point inside the box, left of its middle, away from its symbols.
  QPoint Inside(CZTBox* box) const {
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    return QPoint(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  }
  void Press(QPoint at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Window(), button, modifiers, at);
  }
  void Release(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(Window(), Qt::LeftButton, modifiers, at);
    Pump();
  }
  // The items of the context menu that a right click at the point opens ("-" for a separator),
  // the menu then closed; empty when none opens.
  std::string RightClick(QPoint at) {
    QStringList items;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      reader.stop();
      for (QAction* action : menu->actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->text());
      menu->close();
    });
    reader.start(10);
    Press(at, {}, Qt::RightButton);
    QTest::mouseRelease(Window(), Qt::RightButton, {}, at);
    Pump();
    return items.join(u'|').toStdString();
  }
  bool Selected(CZTBox* box) const { return view->GetSelection()->IsSelect(box); }
  int Count() const { return view->GetSelection()->GetCount(); }

  CZentaraView* view = nullptr;
  std::vector<CZTBox*> boxes;
};

TEST_F(SelectionTest, AClickSelectsAtTheReleaseNeverAtThePress) {
  view->SetActiveElement(boxes[1], true, true, true);
  const QPoint at = Inside(boxes[0]);
  Press(at);
  EXPECT_FALSE(Selected(boxes[0]));
  EXPECT_TRUE(Selected(boxes[1]));
  ASSERT_TRUE(Tool() && Tool()->IsPressPending());
  Release(at);
  EXPECT_TRUE(Selected(boxes[0]));
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(Tool()->IsPressPending());
}

TEST_F(SelectionTest, CtrlClickAddsAnUnselectedBoxAndRemovesASelectedOne) {
  view->SetActiveElement(boxes[1], true, true, true);
  const QPoint at = Inside(boxes[0]);
  struct Step {
    bool selectedAfter;
    int countAfter;
  };
  for (const Step& step : {Step{true, 2}, Step{false, 1}}) {
    Press(at, Qt::ControlModifier);
    Release(at, Qt::ControlModifier);
    EXPECT_EQ(Selected(boxes[0]), step.selectedAfter);
    EXPECT_EQ(Count(), step.countAfter);
    EXPECT_TRUE(Selected(boxes[1]));
  }
}

TEST_F(SelectionTest, APressCompletesOnlyBeyondTheDragDistance) {
  doctest::CShownBoxes shown;
  const QPoint at = Inside(boxes[0]);
  const int distance = Tool()->GetDragMinDistance();
  Press(at);
  MoveHeld(Window(), at + QPoint(distance, -distance));
  EXPECT_TRUE(Tool()->IsPressPending());
  EXPECT_FALSE(Selected(boxes[0]));
  MoveHeld(Window(), at + QPoint(distance + 1, 0));
  EXPECT_FALSE(Tool()->IsPressPending());
  // The completed press selects the box before any release and drags it (offscreen the drag
  // ends at once, dropping nothing).
  EXPECT_TRUE(Selected(boxes[0]));
  EXPECT_FALSE(shown.Shown("not available"));
  Release(at + QPoint(distance + 1, 0));
  EXPECT_EQ(Count(), 1);
}

TEST_F(SelectionTest, TheDragDelayCompletesAPressThatStaysPut) {
  doctest::CShownBoxes shown;
  const QPoint at = Inside(boxes[0]);
  Press(at);
  ASSERT_TRUE(Tool()->IsPressPending());
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Tool()->IsPressPending(); }, 5000));
  EXPECT_TRUE(Selected(boxes[0]));
  Release(at);
}

TEST_F(SelectionTest, ARightClickKeepsAMultipleSelectionAndOpensItsMenu) {
  view->SetActiveElement(boxes[0], true, true, true);
  view->SetActiveElement(boxes[1], false, true, true);
  // Only what can run now is offered: nothing to paste, no link and no comment to edit, no date.
  const std::string selection = "Cu&t\tCtrl+X|&Copy\tCtrl+C|De&lete\tDel|-|Edit &Text";
  EXPECT_EQ(RightClick(Inside(boxes[1])), selection);
  EXPECT_TRUE(Selected(boxes[0]));
  EXPECT_TRUE(Selected(boxes[1]));
  EXPECT_EQ(Tool()->GetContextMenuId(), 240u);
  view->ClearSelection(true, true);
  CRect chart;
  ASSERT_TRUE(Tool()->GetChartRect(chart, false, true));
  // Nothing to paste and no step to undo or redo: the chart's menu has nothing to offer.
  EXPECT_EQ(RightClick(QPoint(chart.left + 2, chart.top + 2)), "");
  EXPECT_EQ(Tool()->GetContextMenuId(), 246u);
  // A right click on an unselected box makes it the only one, with the menu of a box.
  EXPECT_EQ(RightClick(Inside(boxes[0])).rfind("Cu&t\tCtrl+X|", 0), 0u);
  EXPECT_TRUE(Selected(boxes[0]));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Tool()->GetContextMenuId(), 644u);
}

// Empty chart space is no part of the selection: a right click there lets the selection go, as a
// click does, and opens the chart's own menu.
TEST_F(SelectionTest, ARightClickOnEmptyChartLetsTheSelectionGoAndOpensTheChartsMenu) {
  view->SetActiveElement(boxes[0], true, true, true);
  CRect chart;
  ASSERT_TRUE(Tool()->GetChartRect(chart, false, true));
  const QPoint empty(chart.left + 2, chart.top + 2);
  CHitTestInfo hit;
  ASSERT_FALSE(Tool()->HitTest(CPoint(empty.x(), empty.y()), hit));
  EXPECT_EQ(RightClick(empty), "") << "nothing to paste, undo or redo";
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Tool()->GetContextMenuId(), 246u);
}

// One selected element opens the menu of its kind, with the commands that kind offers.
TEST_F(SelectionTest, ARightClickOnOneSelectedElementOpensTheMenuOfItsKind) {
  CZTChart* chart = view->GetZTChart();
  const auto freeObject = [chart](auto wanted) -> CZTElement* {
    for (CZTFreeObj* object : chart->GetFreeObjList())
      if (wanted(object)) return object;
    return nullptr;
  };
  CZTElement* text = freeObject([](CZTFreeObj* object) {
    auto* box = dynamic_cast<CZTFreeObjBox*>(object);
    return box && box->IsTextKind() && !dynamic_cast<CZTLegend*>(box) && !dynamic_cast<CZTFreeObjTable*>(box);
  });
  CZTElement* legend = freeObject([](CZTFreeObj* object) { return dynamic_cast<CZTLegend*>(object) != nullptr; });
  CZTComment* comment = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!comment) comment = box->GetComment();
  struct Case {
    CZTElement* element;
    UINT menu;
    const char* offered;
  };
  const Case cases[] = {
      {boxes[0], 644, "|Co&mment"},
      {text, 643, "|Edit &Text|-|Edit Hyper&link...|-|Bring to Fron&t|"},
      {legend, 765, "|Bring to Fron&t|"},
      {comment, 796, "Edit &Text"},
  };
  for (const Case& test : cases) {
    ASSERT_TRUE(test.element) << test.menu;
    if (auto* box = dynamic_cast<CZTBox*>(test.element)) view->Navigate(box, true);
    else view->Navigate(static_cast<CZTFreeObj*>(test.element), true);
    view->SetActiveElement(test.element, true, true, true);
    Pump();
    CDRect rect = test.element->GetDrawRect();
    view->ABStoDP(rect);
    const QPoint middle(int(rect.left + rect.Width() / 2), int(rect.top + rect.Height() / 2));
    const std::string items = RightClick(middle);
    EXPECT_EQ(Tool()->GetContextMenuId(), test.menu);
    EXPECT_NE(items.find(test.offered), std::string::npos) << test.menu << ": " << items;
  }
}

TEST_F(SelectionTest, ClickingEmptyChartClearsTheSelectionUnlessExtending) {
  view->SetActiveElement(boxes[0], true, true, true);
  CRect chart;
  ASSERT_TRUE(Tool()->GetChartRect(chart, false, true));
  // Just inside the chart's top-left corner, where no box is.
  const QPoint empty(chart.left + 2, chart.top + 2);
  CHitTestInfo hit;
  ASSERT_FALSE(Tool()->HitTest(CPoint(empty.x(), empty.y()), hit));
  for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers()}) {
    // The band's own loop takes the release.
    QTimer::singleShot(0, [&] { QTest::mouseRelease(Window(), Qt::LeftButton, modifiers, empty); });
    Press(empty, modifiers);
    Pump();
    EXPECT_EQ(Count(), modifiers ? 1 : 0);
  }
}

TEST_F(SelectionTest, TabWalksToTheNextBoxAndStopsAtTheLast) {
  view->SetActiveElement(boxes[0], true, true, true);
  QTest::keyClick(Window(), Qt::Key_Tab);
  CZTBox* next = boxes[0]->GetNextBox(true);
  ASSERT_TRUE(next);
  EXPECT_TRUE(view->GetSelection()->IsActiveElement(next));
  EXPECT_EQ(Count(), 1);
  CZTBoxList walk(false);
  view->GetZTChart()->GetVisibleAndHiddenPositions(walk);
  CZTBox* last = nullptr;
  for (CZTBox* box : walk)
    if (box->IsSelectable() && !box->IsIntermediate()) last = box;
  ASSERT_TRUE(last);
  view->SetActiveElement(last, true, true, true);
  QTest::keyClick(Window(), Qt::Key_Tab);
  EXPECT_TRUE(view->GetSelection()->IsActiveElement(last));
  EXPECT_EQ(Count(), 1);
}

// A press on the title's text opens the text editor on it at once; Escape returns to selecting.
TEST_F(SelectionTest, APressOnTheTitlesTextEditsItInPlace) {
  CZTElement* title = view->GetZTChart()->GetTitle(0);
  ASSERT_TRUE(title);
  view->ScrollToPosition(POINT{0, 0});
  Pump();
  CDRect rect = title->GetDrawRect();
  view->ABStoDP(rect);
  const QPoint at(int(rect.left + rect.Width() / 2), int(rect.top + rect.Height() / 2));
  CHitTestInfo hit;
  ASSERT_TRUE(Tool()->HitTest(CPoint(at.x(), at.y()), hit));
  ASSERT_EQ(hit.GetHitElement(), title);
  Press(at);
  Release(at);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  QTest::keyClick(Window(), Qt::Key_Escape);
  Pump();
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
}

// A chart that shows its dotted-line reports as a mark beside the box asks in the balloon which
// position the box also reports to: the one picked is selected, and a balloon closed without a
// pick leaves the box selected.
TEST_F(SelectionTest, TheDottedReportMarkOfACalloutChartAsksWhichPositionToSelect) {
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_CHART) && property);
  dynamic_cast<CChartStyle&>(*property).dottedReport = CChartStyle::DOTTED_CALLOUT;
  property->SetMembers(CChartStyle::M_DOTTED_REPORT);
  ASSERT_TRUE(document->GetModel().ApplyProperty(view->GetZTChart()->GetXChart().get(), property.get(), 6, 0));
  for (const bool pick : {false, true}) {
    const std::vector<CZTBox*> all = Boxes(view);
    const auto reporting = std::find_if(all.begin(), all.end(), [](CZTBox* box) { return box->IsDotReport(); });
    ASSERT_NE(reporting, all.end());
    CZTBox* box = *reporting;
    const XPtr<XChPosition> superior = box->GetNextDottedPosition(0);
    ASSERT_TRUE(superior);
    view->ScrollToBox(box, true, false);
    view->SetActiveElement(box, true, true, true);
    Pump();
    // The mark: where a hit test finds the box's dotted-report spot.
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    QPoint mark(-1, -1);
    for (int y = int(rect.top) - 20; y < int(rect.bottom) + 20 && mark.x() < 0; y += 2)
      for (int x = int(rect.left) - 20; x < int(rect.right) + 20 && mark.x() < 0; x += 2) {
        CHitTestInfo hit;
        if (Tool()->HitTest(CPoint(x, y), hit) && hit.GetHitElement() == box && hit.GetElHitTestInfo() &&
            hit.GetElHitTestInfo()->GetHitTestType() == ehtDotReport)
          mark = QPoint(x, y);
      }
    ASSERT_GE(mark.x(), 0) << pick;
    std::vector<std::string> offered;
    QTimer::singleShot(0, [&] {
      auto* balloon = dynamic_cast<CCalloutDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!balloon) return;
      offered.push_back("asked");
      CRect client;
      balloon->GetClientRect(&client);
      for (int y = client.top; y < client.bottom && pick; ++y)
        if (balloon->ItemAt(CPoint(client.left + 25, y), 10) == 0) {
          balloon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.left + 25, y));
          return;
        }
      balloon->EndDialog(IDCANCEL);
    });
    Press(mark);
    Release(mark);
    EXPECT_EQ(offered, std::vector<std::string>{"asked"}) << pick;
    CZTBox* shown = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(superior.get(), 1));
    ASSERT_TRUE(shown) << pick;
    EXPECT_EQ(Selected(shown), pick) << pick;
    EXPECT_EQ(view->GetSelection()->GetCount(), 1) << pick;
  }
}

// A double click on a box selects its branch, the box active and its parent left out; a branch
// already in sight does not scroll.
TEST_F(SelectionTest, ADoubleClickSelectsTheBranchAndABranchInSightStaysWhereItIs) {
  const auto ChildrenOf = [&](CZTBox* parent) {
    std::vector<CZTBox*> children;
    for (CZTBox* box : Boxes(view))
      if (box->GetParentBox(true) == parent) children.push_back(box);
    return children;
  };
  const CRect client = view->GetClientRect();
  const auto inSight = [&](CZTBox* box) {
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    return rect.top >= client.top && rect.bottom <= client.bottom && rect.left >= client.left && rect.right <= client.right;
  };
  // A manager in sight with its subordinates, none of which has subordinates of its own.
  CZTBox* manager = nullptr;
  for (CZTBox* box : Boxes(view)) {
    const std::vector<CZTBox*> children = ChildrenOf(box);
    if (manager || !box->IsSelectable() || !box->GetParentBox(true) || box->GetChildSubChart() || children.empty() ||
        !inSight(box))
      continue;
    if (std::all_of(children.begin(), children.end(), [&](CZTBox* c) { return ChildrenOf(c).empty() && inSight(c); }))
      manager = box;
  }
  ASSERT_TRUE(manager);
  const CPoint scrolled = view->GetDeviceScrollPosition();
  QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, Inside(manager));
  Pump();
  EXPECT_EQ(view->GetSelection()->GetActiveElement(), manager);
  const std::vector<CZTBox*> children = ChildrenOf(manager);
  for (CZTBox* child : children) EXPECT_TRUE(view->GetSelection()->IsSelect(child));
  EXPECT_EQ(view->GetSelection()->GetCount(), children.size() + 1);
  EXPECT_FALSE(view->GetSelection()->IsSelect(manager->GetParentBox(true)));
  EXPECT_EQ(view->GetDeviceScrollPosition(), scrolled);
}

TEST_F(ChartWindowTest, TheDragSettingsComeFromTheProfileWithTheirMinimums) {
  struct Case {
    int distance, delay;  // as stored; 0 for none
    int usedDistance, usedDelay;
  };
  CWinApp* profile = AfxGetApp();
  ASSERT_TRUE(profile);
  auto forget = [profile] {
    profile->WriteProfileString(u"windows", u"DragMinDist", nullptr);
    profile->WriteProfileString(u"windows", u"DragDelay", nullptr);
  };
  for (const Case& c : {Case{0, 0, 4, 1000}, Case{2, 200, 4, 1000}, Case{7, 1500, 7, 1500}}) {
    forget();
    if (c.distance) profile->WriteProfileInt(u"windows", u"DragMinDist", c.distance);
    if (c.delay) profile->WriteProfileInt(u"windows", u"DragDelay", c.delay);
    XPtr<CSelectController> tool(new CSelectController());
    EXPECT_EQ(tool->GetDragMinDistance(), c.usedDistance) << c.distance;
    EXPECT_EQ(tool->GetDragDelay(), c.usedDelay) << c.delay;
  }
  forget();
}

}  // namespace
}  // namespace chartwin

// The view's selection: notices batched once per change, the active and the hot box, the bound
// rectangle, selection targets and the clicks that change what is selected.
#include <gtest/gtest.h>

#include "tests/support/ViewFixture.h"
#include "ModelFakes.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/view/CNotifySelectionProhibitor.h"
#include "vlx/XCommand.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

using namespace elements;

namespace {

class ChartViewSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    boss = project.Add(project.root);
    for (int i = 0; i < 3; ++i) staff.push_back(project.Add(boss));
    view = OpenView(project.subChart.get());
    project.host.active = view.get();
    selection = view->GetSelection();
    ASSERT_TRUE(selection);
  }
  CZTBox* Box(XChPosition* position) { return dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position, 7)); }
  CPoint Centre(XChPosition* position) { return DeviceRect(*view, Box(position)).CenterPoint(); }

  CViewProject project;
  XChPosition* boss = nullptr;
  std::vector<XChPosition*> staff;
  std::unique_ptr<CTestView> view;
  CZTSelection* selection = nullptr;
};

TEST_F(ChartViewSelectionTest, ABatchNestedThreeDeepNotifiesOnceAndAProhibitorSilencesIt) {
  project.host.notices = 0;
  {
    CZTSelChanger outer(view.get());
    {
      CZTSelChanger middle(view.get());
      CZTSelChanger inner(view.get());
      view->SetActiveElement(Box(boss), true, true, true);
    }
    EXPECT_EQ(project.host.notices, 0);
  }
  EXPECT_EQ(project.host.notices, 1);
  {
    CNotifySelectionProhibitor quiet;
    CZTSelChanger batch(view.get());
    view->SetActiveElement(Box(staff[0]), true, true, true);
  }
  EXPECT_EQ(project.host.notices, 1);
  // Only the host's active view notifies.
  project.host.active = nullptr;
  view->SetActiveElement(Box(staff[1]), true, true, true);
  EXPECT_EQ(project.host.notices, 1);
}

TEST_F(ChartViewSelectionTest, TheHotBoxFollowsTheSelectionType) {
  CZTBox* box = Box(staff[0]);
  ASSERT_TRUE(box->GetBoxLayoutInfo());
  CZTField own(box->GetBoxLayoutInfo(), nullptr, 0, nullptr);
  CZTField* field = &own;
  selection->AddElement(box, false);
  selection->AddElement(field, false);
  selection->SetSelectionType(eslBoxField);
  EXPECT_EQ(selection->GetActiveBox(), box);
  selection->SetSelectionType(eslFields);
  EXPECT_EQ(selection->GetActiveBox(), nullptr);
  EXPECT_EQ(selection->GetHotBox(), box);  // the only box selected
  selection->AddElement(Box(staff[1]), false);
  selection->AddElement(field, false);
  EXPECT_EQ(selection->GetHotBox(), nullptr);  // two boxes
  selection->Clear();
}

TEST_F(ChartViewSelectionTest, TheBoundRectangleLeavesOutElementsWithoutMarks) {
  CZTElement plain;
  CZTBox* box = Box(staff[2]);
  selection->AddElement(&plain, false);
  selection->AddElement(box, false);
  CDRect bound;
  ASSERT_TRUE(selection->GetBoundRect(bound, false, false));
  CSelectionInfo info(selection);
  ASSERT_TRUE(box->GetSelInfo(info));
  EXPECT_EQ(bound, info.GetRect());
  // Iterating stops at the first element without an object, although it is counted.
  selection->Clear();
  selection->AddElement(box, false);
  selection->AddElement(&plain, false);
  EXPECT_EQ(selection->GetSize(), 2);
  XPtr<vlx::XObj> object;
  ASSERT_TRUE(selection->Restart());
  EXPECT_FALSE(selection->GetNext(&object));
  selection->Clear();
}

TEST_F(ChartViewSelectionTest, TargetsSelectEverythingOfAKind) {
  view->OnSelect(0);
  for (XChPosition* position : staff) EXPECT_TRUE(selection->IsSelect(Box(position)));
  EXPECT_TRUE(selection->IsSelect(Box(boss)));
  // Peers without an active box: nothing, and the old selection is gone.
  view->ClearSelection(false, false);
  CZTElement plain;
  selection->AddElement(Box(staff[0]), false);
  selection->AddElement(&plain, false);
  view->OnSelect(1);
  EXPECT_TRUE(selection->IsEmpty());
  view->SetActiveElement(Box(staff[0]), true, false, false);
  view->OnSelect(1);
  EXPECT_EQ(selection->GetCount(), 3);
}

// Everything, on a chart without boxes: its free objects and the visible connecting lines.
TEST(ChartViewTargets, SelectingAllOnAChartWithoutBoxesTakesItsFreeObjects) {
  CViewProject project;
  XPtr<XChDrawing> note = AddFreeText(project.made, {1.0, 1.0, 2.0, 1.5});
  auto view = OpenView(project.subChart.get());
  CZTElement* element = view->GetZTChart()->Find(note.get(), true);
  ASSERT_TRUE(element);
  view->OnSelect(0);
  EXPECT_TRUE(view->GetSelection()->IsSelect(element));
  CZTElementList segments(false);
  view->GetZTChart()->GetConnectLineSegmentList(segments);
  int visible = 0;
  for (CZTElement* e : segments)
    if (auto* s = dynamic_cast<CZTConnectorSegment*>(e); s && !s->IsHidden()) {
      ++visible;
      EXPECT_TRUE(view->GetSelection()->IsSelect(s));
    }
  EXPECT_EQ(view->GetSelection()->GetCount(), 1 + visible);
}

// Targets that follow the tree: real boxes, direct reports and branches of the selected boxes,
// and the deepest level.
TEST(ChartViewTargets, TreeTargetsFollowTheSelectedBoxes) {
  CViewProject project;
  XChPosition* boss = project.Add(project.root);
  XChPosition* first = project.Add(boss);
  XChPosition* second = project.Add(boss);
  XChPosition* grand = project.Add(first);
  auto view = OpenView(project.subChart.get());
  CZTSelection* selection = view->GetSelection();
  auto box = [&](XChPosition* p) { return dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(p, 7)); };
  struct Case {
    const char* what;
    int target;
    std::vector<XChPosition*> before, after;
  };
  const std::vector<Case> cases = {
      {"every real box", 8, {}, {boss, first, second, grand}},
      {"direct reports", 14, {boss}, {first, second}},
      {"direct reports of two boxes", 14, {boss, first}, {first, second, grand}},
      {"a box without reports", 14, {grand}, {}},
      {"a branch", 17, {first}, {first, grand}},
      {"the lowest level", 20, {boss}, {grand}},
  };
  for (const Case& c : cases) {
    view->ClearSelection(false, false);
    for (XChPosition* p : c.before) selection->AddElement(box(p), true);
    view->OnSelect(c.target);
    EXPECT_EQ(selection->GetCount(), int(c.after.size())) << c.what;
    for (XChPosition* p : c.after) EXPECT_TRUE(selection->IsSelect(box(p))) << c.what;
  }
}

// Objects anchored to boxes and the boxes they are anchored to select each other.
TEST_F(ChartViewSelectionTest, AnchoredObjectsAndTheirBoxesSelectEachOther) {
  XPtr<XChDrawing> onFirst = AddFreeText(project.made, {0.1, 0.1, 0.6, 0.3}, nullptr, nullptr, staff[0]);
  XPtr<XChDrawing> onSecond = AddFreeText(project.made, {0.1, 0.1, 0.6, 0.3}, nullptr, nullptr, staff[1]);
  XPtr<XChDrawing> loose = AddFreeText(project.made, {4.0, 4.0, 4.5, 4.3});
  view->Init(project.subChart.get(), nullptr, nullptr);
  selection = view->GetSelection();
  CZTChart* chart = view->GetZTChart();
  CZTElement* first = chart->Find(onFirst.get(), true);
  CZTElement* second = chart->Find(onSecond.get(), true);
  CZTElement* unanchored = chart->Find(loose.get(), true);
  ASSERT_TRUE(first && second && unanchored);
  struct Case {
    const char* what;
    int target;
    std::vector<CZTElement*> before, after;
  };
  const std::vector<Case> cases = {
      {"objects anchored to the selected box", 15, {Box(staff[0])}, {first}},
      {"without a selected box, every anchored object", 15, {}, {first, second}},
      {"the box the active object is anchored to", 16, {second}, {Box(staff[1])}},
      {"a loose object: the boxes of every anchored object", 16, {unanchored}, {Box(staff[0]), Box(staff[1])}},
  };
  for (const Case& c : cases) {
    view->ClearSelection(false, false);
    for (CZTElement* e : c.before) view->SetActiveElement(e, false, false, false);
    view->OnSelect(c.target);
    EXPECT_EQ(selection->GetCount(), int(c.after.size())) << c.what;
    for (CZTElement* e : c.after) EXPECT_TRUE(selection->IsSelect(e)) << c.what;
  }
}

// A person who fills boxes in two sub-charts is selected in the sub-chart the view shows, also
// when that box comes later among the person's offices.
TEST(ChartViewTargets, APersonInTwoSubChartsIsSelectedInTheViewsOne) {
  CViewProject project;
  XChPosition* boss = project.Add(project.root);
  XChPosition* leaf = project.Add(boss);
  XChPosition* deep = project.Add(leaf);
  ASSERT_TRUE(deep);
  project.made.chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(leaf->CreateSubChart(&below, true) && below);
  XPtr<XChSubChart> deepIn;
  ASSERT_TRUE(deep->GetSubChart(&deepIn) && deepIn.get() == below.get());
  XPtr<XChOffice> bossOffice, deepOffice;
  XPtr<XChPerson> person;
  ASSERT_TRUE(boss->GetOffice(&bossOffice) && bossOffice && bossOffice->GetPerson(&person) && person);
  ASSERT_TRUE(deep->GetOffice(&deepOffice) && deepOffice);
  project.made.project->ExecuteCommand(XCommand(kAssignCode, person.get(), deepOffice.get()));
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  XPtr<vlx::XObj> firstOffice;
  ASSERT_TRUE(offices && offices->GetSize() == 2 && offices->GetNext(&firstOffice));
  ASSERT_EQ(firstOffice.get(), static_cast<vlx::XObj*>(bossOffice.get()));
  for (auto [shown, expected] : {std::pair{below.get(), deep}, std::pair{project.subChart.get(), boss}}) {
    auto view = OpenView(shown);
    view->DoSelectPerson(person.get());
    CZTSelection* selection = view->GetSelection();
    EXPECT_EQ(selection->GetCount(), 1);
    EXPECT_TRUE(selection->IsSelect(view->GetZTChart()->FindBox(expected, 7)));
  }
}

// Boxes formatted like the active one: a box whose line colour differs is left out.
TEST_F(ChartViewSelectionTest, SimilarFormattingLeavesOutABoxWithAnotherLine) {
  project.made.SetStyle<CLineStyle>(staff[2], XP_LINE, CLineStyle::M_COLOR, [](CLineStyle& s) { s.color = RGB(255, 0, 0); });
  view->Layout();
  view->SetActiveElement(Box(staff[0]), true, false, false);
  view->OnSelect(21);
  EXPECT_TRUE(selection->IsSelect(Box(staff[0])));
  EXPECT_TRUE(selection->IsSelect(Box(staff[1])));
  EXPECT_FALSE(selection->IsSelect(Box(staff[2])));
}

// Clicks on a laid-out chart, as the user makes them.
TEST_F(ChartViewSelectionTest, ClicksChangeTheSelection) {
  struct Click {
    const char* what;
    XChPosition* at;
    UINT flags;
    std::vector<XChPosition*> selected;
  };
  const std::vector<Click> clicks = {
      {"a plain click selects the box alone", staff[0], 0, {staff[0]}},
      {"Ctrl adds a box", staff[1], MK_CONTROL, {staff[0], staff[1]}},
      {"a plain click on a selected box keeps the whole selection", staff[0], 0, {staff[0], staff[1]}},
      {"Ctrl on a selected box removes it", staff[0], MK_CONTROL, {staff[1]}},
  };
  for (const Click& click : clicks) {
    EXPECT_EQ(view->DoLButtonDown(click.flags, Centre(click.at)), 0) << click.what;
    EXPECT_EQ(selection->GetCount(), int(click.selected.size())) << click.what;
    for (XChPosition* position : click.selected) EXPECT_TRUE(selection->IsSelect(Box(position))) << click.what;
  }
  // A click on nothing clears, unless Shift or Ctrl is held.
  view->DoLButtonDown(MK_SHIFT, CPoint(595, 395));
  EXPECT_FALSE(selection->IsEmpty());
  view->DoLButtonDown(0, CPoint(595, 395));
  EXPECT_TRUE(selection->IsEmpty());
}

TEST_F(ChartViewSelectionTest, TheCollapseSymbolAnswersOneAndLeavesTheBoxSelected) {
  view->SetActiveElement(Box(staff[0]), true, false, false);
  CViewInfo vi(view.get());
  CDRect symbol = Box(boss)->GetSymbolRect(&vi, estExpandCollapse);
  view->ABStoDP(symbol);
  const CPoint at = CPoint(LONG(symbol.CenterPoint().x), LONG(symbol.CenterPoint().y));
  CHitTestInfo info;
  ASSERT_TRUE(view->HitTestAt(at, info));
  ASSERT_EQ(info.GetElHitTestInfo()->GetHitTestType(), ehtCollapse);
  EXPECT_EQ(view->DoLButtonDown(0, at), 1);
  EXPECT_TRUE(Box(boss)->IsCollapsed());
  EXPECT_EQ(selection->GetCount(), 1);
  EXPECT_TRUE(selection->IsSelect(Box(boss)));
}

// Collapsing puts the expand symbol where the collapse symbol was clicked, and expanding again
// brings the collapse symbol back there: at a zoom where the chart scrolls, and at one where the
// chart is smaller than the window and is not centred again.
TEST_F(ChartViewSelectionTest, TheReplacingSymbolComesUnderTheMouse) {
  for (double zoom : {10.0, 1.0}) {
    SCOPED_TRACE(zoom);
    view->DoSetZoomLevel(zoom);
    view->ScrollToBox(Box(boss), false, false);
    CViewInfo vi(view.get());
    CDRect symbol = Box(boss)->GetSymbolRect(&vi, estExpandCollapse);
    view->ABStoDP(symbol);
    const CPoint at = CPoint(LONG(symbol.CenterPoint().x), LONG(symbol.CenterPoint().y));
    ASSERT_TRUE(view->GetClientRect().PtInRect(at));
    for (EHitTestType clicked : {ehtCollapse, ehtExpand}) {
      CHitTestInfo info;
      ASSERT_TRUE(view->HitTestAt(at, info));
      ASSERT_EQ(info.GetElHitTestInfo()->GetHitTestType(), clicked);
      EXPECT_EQ(view->DoLButtonDown(0, at), 1);
      CHitTestInfo after;
      ASSERT_TRUE(view->HitTestAt(at, after));
      EXPECT_EQ(after.GetHitElement(), Box(boss));
      EXPECT_EQ(after.GetElHitTestInfo()->GetHitTestType(), clicked == ehtCollapse ? ehtExpand : ehtCollapse);
    }
  }
}

// The hot box's branch is shown alone; a second call shows the whole chart again.
TEST_F(ChartViewSelectionTest, BranchModeShowsTheHotBoxsBranchAndBack) {
  EXPECT_FALSE(view->IsEnableBranchMode());
  view->SetActiveElement(Box(staff[0]), true, false, false);
  ASSERT_TRUE(view->IsEnableBranchMode());
  view->DoBranch();
  EXPECT_TRUE(view->GetZTChart()->IsBranchMode());
  EXPECT_TRUE(selection->IsEmpty());
  EXPECT_NE(Box(staff[0]), nullptr);
  EXPECT_EQ(Box(boss), nullptr);
  EXPECT_TRUE(view->IsEnableBranchMode());
  view->DoBranch();
  EXPECT_FALSE(view->GetZTChart()->IsBranchMode());
  EXPECT_NE(Box(boss), nullptr);
}

// Without a chart a view converts through the screen's resolution both ways.
TEST(ChartViewCoordinates, WithoutAChartInchesAndPixelsConvertBothWays) {
  CTestView view;
  view.SetZoom(2.0);
  CDSize size = view.DPtoABS(48, 24);
  view.ABStoDP(size);
  EXPECT_DOUBLE_EQ(size.cx, 48);
  EXPECT_DOUBLE_EQ(size.cy, 24);
  CDRect rect(0.5, 0.25, 1.0, 1.0);
  view.ABStoDP(rect);
  EXPECT_DOUBLE_EQ(rect.left, 96);
  EXPECT_DOUBLE_EQ(rect.bottom, 192);
}

}  // namespace

// A sub-chart may hand out its chart with the one reference it adds; the view keeps the chart it
// hands on alive.
TEST(ChartViewChart, TheChartHandedOutOutlivesTheCall) {
  class CFreshChart : public NullChart {
  public:
    LONG GetId() override { return 77; }
  };
  class CSubChart : public NullSubChart {
  public:
    LONG GetChart(XChart** chart) override {
      *chart = new CFreshChart;
      (*chart)->AddRef();
      return 77;
    }
  };
  XPtr<CSubChart> subChart(new CSubChart);
  CTestView view;
  ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 200, 100)));
  view.Init(subChart.get(), nullptr, nullptr);
  XChart* chart = view.GetXChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetId(), 77);
  view.DestroyWindow();
}

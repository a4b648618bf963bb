// Searches that select a box by its values, and going to another sub-chart: the command line's
// search by a name or by field criteria, the selection by one field's value, and a sub-chart
// shown at its first box with its frame brought to the front.
#include <gtest/gtest.h>

#include "tests/support/BoxContentFixture.h"
#include "tests/support/ViewFixture.h"
#include "platform/ui/Frame.h"

using namespace elements;

namespace {

class ChartViewSearchTest : public BoxContentTest {
public:
  void SetUp() override {
    name = NewField(u"Name", efsName);
    dept = NewField(u"Dept");
    ann = Add(person, "ann");
    bob = Add(person, "bob");
    SetValue(person, name, u"Carla Diaz");
    SetValue(ann, name, u"Ann Lee");
    SetValue(ann, dept, u"Sales");
    SetValue(bob, name, u"Bob Stone");
    SetValue(bob, dept, u"Salesforce");
    view = OpenView(subChart.get());
  }
  // The one selected box's position, or null.
  XChPosition* Selected() const {
    CZTSelection* selection = view->GetSelection();
    CZTBox* box = selection && selection->GetCount() == 1 ? dynamic_cast<CZTBox*>(selection->GetActiveElement()) : nullptr;
    return box ? box->GetXPosition() : nullptr;
  }

  LONG name = -1, dept = -1;
  XChPosition* ann = nullptr;
  XChPosition* bob = nullptr;
  std::unique_ptr<CTestView> view;
};

TEST_F(ChartViewSearchTest, TheCommandLineSelectsTheFirstBoxThatMatches) {
  using Criterion = std::pair<CString, LONG ChartViewSearchTest::*>;
  struct Case {
    const char* what;
    CString text;
    std::vector<Criterion> criteria;
    XChPosition* ChartViewSearchTest::*expected;
  };
  const Case cases[] = {
      {"a part of a name in any case", u"LEE", {}, &ChartViewSearchTest::ann},
      {"a name that nobody has", u"Zed", {}, nullptr},
      {"a general text holds the criterion", u"", {{u"FORCE", &ChartViewSearchTest::dept}}, &ChartViewSearchTest::bob},
      {"every criterion must hold",
       u"",
       {{u"sales", &ChartViewSearchTest::dept}, {u"bob stone", &ChartViewSearchTest::name}},
       &ChartViewSearchTest::bob},
      {"a name must equal the criterion", u"", {{u"Bob", &ChartViewSearchTest::name}}, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<STGvxFindStruct> criteria;
    for (const auto& [text, field] : c.criteria) criteria.push_back({text, this->*field});
    view->ClearSelection(false, false);
    view->doFindFromCommandLine(c.text, criteria, false);
    XChPosition* expected = c.expected ? this->*c.expected : nullptr;
    EXPECT_EQ(view->IsFoundFromCommandLine(), expected != nullptr) << c.what;
    EXPECT_EQ(view->GetFindText(), c.text) << c.what;
    EXPECT_EQ(Selected(), expected) << c.what;
  }
}

// The search of the sub-chart only leaves out the boxes of the sub-charts below; the search of
// the whole chart goes there and shows that sub-chart.
TEST_F(ChartViewSearchTest, OnlyTheSubChartOrTheWholeChartIsSearched) {
  XChPosition* deep = Add(ann, "deep");
  SetValue(deep, name, u"Dora Quell");
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(ann->CreateSubChart(&below, true) && below);
  view = OpenView(subChart.get());
  std::vector<STGvxFindStruct> none;
  view->doFindFromCommandLine(u"quell", none, true);
  EXPECT_FALSE(view->IsFoundFromCommandLine());
  view->doFindFromCommandLine(u"quell", none, false);
  EXPECT_TRUE(view->IsFoundFromCommandLine());
  EXPECT_EQ(view->GetXSubChart(), below.get());
  EXPECT_EQ(Selected(), deep);
}

TEST_F(ChartViewSearchTest, AFieldsValueSelectsItsBox) {
  struct Case {
    const char* what;
    CString field, value;
    bool selects;
    XChPosition* ChartViewSearchTest::*expected;
  };
  const Case cases[] = {
      {"the named field", u"Dept", u"Salesforce", true, &ChartViewSearchTest::bob},
      {"any field", u"", u"Ann Lee", true, &ChartViewSearchTest::ann},
      {"the value as it stands", u"Dept", u"salesforce", false, nullptr},
      {"a field the project lacks", u"Room", u"Sales", false, nullptr},
  };
  for (const Case& c : cases) {
    view->ClearSelection(false, false);
    EXPECT_EQ(view->doGvSelectBox(c.field, c.value, 0), c.selects) << c.what;
    EXPECT_EQ(Selected(), c.expected ? this->*c.expected : nullptr) << c.what;
  }
}

class CChildFrame : public CMDIChildWnd {};

// Going to a sub-chart without a box: at the zoom in force the view goes to the sub-chart's first
// box, and the frame that shows the view becomes the main window's active one.
TEST_F(ChartViewSearchTest, ASubChartIsShownAtItsFirstBoxInTheActiveFrame) {
  for (int i = 0; i < 6; ++i) Add(bob, "staff");
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(bob->CreateSubChart(&below, true) && below);
  CMDIFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), nullptr, 0));
  CChildFrame other, frame;
  for (CChildFrame* each : {&other, &frame})
    ASSERT_TRUE(each->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &main, 0));
  main.MDIActivate(&other);
  CTestView shown;
  ASSERT_TRUE(shown.CreateView(&frame, CRect(0, 0, 400, 300)));
  shown.Init(subChart.get(), nullptr, nullptr);
  shown.DoSetZoomLevel(4.0);
  EXPECT_EQ(shown.NavigateSubchart(below.get(), nullptr), &shown);
  EXPECT_EQ(shown.GetXSubChart(), below.get());
  EXPECT_FLOAT_EQ(shown.GetZoomLevel(), 4.0f);
  // The sub-chart shows its top box through a stand-in of bob's.
  CZTBoxList boxes(false);
  shown.GetZTChart()->GetBoxList(&boxes, 0);
  CZTBox* first = boxes.GetHead();
  ASSERT_TRUE(first && first->GetXPosition());
  EXPECT_EQ(first->GetXPosition()->GetId(), bob->GetId());
  const CPoint centre = DeviceRect(shown, first).CenterPoint(), middle = shown.GetClientRect().CenterPoint();
  // The box's shadow and the rounding to logical units keep its drawing a few pixels off.
  EXPECT_LE(std::abs(centre.x - middle.x), 8);
  EXPECT_LE(std::abs(centre.y - middle.y), 8);
  EXPECT_EQ(main.MDIGetActive(), &frame);
  // In fit mode the sub-chart is fitted instead.
  shown.DoZoomToFit();
  shown.NavigateSubchart(subChart.get(), nullptr);
  EXPECT_EQ(shown.GetZoomMode(), CZoomView::kZoomFit);
  shown.DestroyWindow();
}

}  // namespace

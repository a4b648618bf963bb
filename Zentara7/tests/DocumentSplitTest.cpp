// Create Sub-charts on a chart document: the rule chosen in the split dialog breaks the chart in
// one undo step; small branches stay with the branch above them; field and condition rules break
// where the value changes; a rule that breaks nothing says so for the active sub-chart.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "DocumentFixture.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZT5Wizard/SplitDialog.h"
#include "document/ModelProperties.h"
#include "document/StoredSplits.h"
#include "document/ZTTransaction.h"
#include "tools/refresh/RefreshEvents.h"
#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"

namespace doctest {
namespace {

class DocumentSplitTest : public DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    document = NewDocument();
    project = document->GetXProject();
    ASSERT_TRUE(project->GetFirstSubChart(&main) && main->GetChart(&chart));
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(children && children->GetNext(&first));
    top = XPtr<XChPosition>(first.get());
    // Only the boxes a test adds.
    XPtr<XIterator> below;
    top->EnumChildren(&below);
    std::vector<XPtr<XChPosition>> blank;
    for (XPtr<vlx::XObj> item; below && below->GetNext(&item);) blank.emplace_back(dynamic_cast<XChPosition*>(item.get()));
    for (const XPtr<XChPosition>& box : blank) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(box.get())));
    project->ClearUndoHistory(true, true);
  }

  XPtr<XChPosition> Box(XChPosition* parent) {
    XPtr<XChPosition> box;
    parent->InsertSubordinate(&box, -1, true);
    return box;
  }
  // The top and a chain below it: chain[i] stands at level i + 1.
  std::vector<XPtr<XChPosition>> Chain(int levels) {
    std::vector<XPtr<XChPosition>> chain{top};
    while (int(chain.size()) < levels) chain.push_back(Box(chain.back().get()));
    project->ClearUndoHistory(true, true);
    return chain;
  }
  static bool Roots(XChPosition* box) {
    XPtr<XChSubChart> below;
    XPtr<XChPosition> link;
    return box->GetOpenedSubChart(&below, &link) && below;
  }
  LONG SubCharts() {
    XPtr<XIterator> all;
    chart->EnumSubCharts2(&all);
    return all ? all->GetSize() : 0;
  }

  // Runs Create Sub-charts with the script answering its dialog; false when no dialog opened.
  bool CreateSubcharts(LONG levels, const std::function<void(CDialog&)>& script, bool activeOnly = false) {
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(0, [script, opened] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog) return;
      *opened = true;
      script(*dialog);
      if (dialog->GetSafeHwnd() && dialog->GetSafeHwnd()->isVisible()) dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    document->CreateSubcharts(main.get(), levels, nullptr, activeOnly);
    QApplication::processEvents();
    return *opened;
  }
  static void Click(CDialog& dialog, int id) {
    CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  static void Type(CDialog& dialog, int id, const CString& text) { dialog.GetDlgItem(id)->SetWindowText(text); }
  static void Ok(CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }

  LONG TextField(const char16_t* name) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = efsGeneral;
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
    constexpr LONG kWholeProject = 3;
    document->AddFieldToBoxes(field.get(), kWholeProject);
    return field->GetId();
  }
  void Set(XChPosition* box, LONG field, const char16_t* text) {
    XPtr<XChField> shown;
    ASSERT_TRUE(box->GetField(field, &shown) && shown);
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(shown.get())));
  }

  std::unique_ptr<CZentaraDoc> document;
  XProject* project = nullptr;
  XPtr<XChSubChart> main;
  XPtr<XChart> chart;
  XPtr<XChPosition> top;
};

TEST_F(DocumentSplitTest, EveryNLevelsAndListedLevelsBreakInOneStepThatOneUndoTakesBack) {
  struct Case {
    const char* what;
    LONG every;
    const char16_t* listed;  // the at-level rule's list, else null
    std::vector<int> broken;  // the levels that root sub-charts after the split
  };
  const Case cases[] = {
      {"every 2 levels", 2, nullptr, {2, 3, 4, 5, 6}},
      {"every 3 levels", 3, nullptr, {3, 5}},
      {"levels 2 and 4: level 4 first, so both break", 2, u"2,4", {2, 4}},
  };
  // Six levels of managers over a box of level 7, which roots no sub-chart of its own.
  const std::vector<XPtr<XChPosition>> chain = Chain(7);
  for (const Case& test : cases) {
    ASSERT_TRUE(CreateSubcharts(test.every, [&](CDialog& dialog) {
      Click(dialog, CSplitDialog::IDC_ENTIRE_CHART);
      if (test.listed) {
        Click(dialog, CSplitDialog::IDC_AT_LEVEL);
        Type(dialog, CSplitDialog::IDC_LEVELS, test.listed);
      } else {
        Click(dialog, CSplitDialog::IDC_EVERY);
      }
      Ok(dialog);
    })) << test.what;
    for (int level = 1; level <= 7; ++level) {
      const bool expected = std::find(test.broken.begin(), test.broken.end(), level) != test.broken.end();
      EXPECT_EQ(Roots(chain[level - 1].get()), expected) << test.what << ", level " << level;
    }
    EXPECT_EQ(UndoCount(project), 1) << test.what;
    EXPECT_EQ(LastStep(project), u"Insert sub-chart break(s)") << test.what;
    // The split is kept with the chart, to be repeated.
    CSplitInfo stored;
    EXPECT_TRUE(CZentaraDoc::GetChartSplitInfo(chart.get(), stored)) << test.what;
    ASSERT_TRUE(document->GetModel().Undo()) << test.what;
    EXPECT_EQ(SubCharts(), 1) << test.what;
    project->ClearUndoHistory(true, true);
  }
}

// What a split left: each sub-chart's top box, name and number of boxes, and its page.
struct CSplitOutcome {
  XPtr<XChPosition> root;
  CString name;
  int boxes = 0;
  std::pair<double, double> page;
  bool operator==(const CSplitOutcome& other) const {
    return root == other.root && name == other.name && boxes == other.boxes;
  }
};

void PrintTo(const CSplitOutcome& outcome, std::ostream* out) {
  *out << ToUtf8(outcome.name.str()) << " at " << outcome.root.get() << ", " << outcome.boxes << " boxes, page "
       << outcome.page.first << " x " << outcome.page.second;
}

std::vector<XChSubChart*> AllSubCharts(XChart* chart) {
  std::vector<XChSubChart*> all;  // the project holds them
  XPtr<XIterator> listed;
  chart->EnumSubCharts2(&listed);
  for (XPtr<vlx::XObj> item; listed && listed->GetNext(&item);)
    if (auto* subChart = dynamic_cast<XChSubChart*>(item.get())) all.push_back(subChart);
  return all;
}

std::vector<CSplitOutcome> OutcomeOf(XChart* chart) {
  std::vector<CSplitOutcome> outcome;
  for (XChSubChart* subChart : AllSubCharts(chart)) {
    CSplitOutcome one;
    subChart->GetRootBox(&one.root);
    if (auto* named = dynamic_cast<XObject*>(subChart); named && named->HasName()) one.name = named->GetName();
    if (XPtr<XProperty> page = ReadProperty(subChart, XP_SUBCHART))
      one.page = dynamic_cast<CSubChartStyle&>(*page).paperExtent;
    subChart->ForEachBox([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &one.boxes, true, false);
    outcome.push_back(one);
  }
  return outcome;
}

TEST_F(DocumentSplitTest, ASplitOfManyBreaksMakesTheSameSubChartsAsBreaksMadeOneByOne) {
  // Three branches of seven levels with a side box at each: every two levels breaks each
  // branch at levels 2 to 6, each sub-chart inside the one above.
  for (int branch = 0; branch < 3; ++branch)
    for (XPtr<XChPosition> at = Box(top.get()); vlxutils::GetPositionLevel(at.get()) < 7; at = Box(at.get())) Box(at.get());
  project->ClearUndoHistory(true, true);
  CSplitInfo& info = document->GetSplitInfo();
  info.Reinit(main.get());
  info.m_nSplitType = CSplitInfo::kEveryLevels;
  info.m_nEveryLevelType = 2;
  info.m_nApplyTo = CSplitInfo::kActiveSubChart;
  CZTModel& model = document->GetModel();
  {
    CZTTransaction step(&model, u"Insert sub-chart break(s)");
    ASSERT_TRUE(document->SplitChart(info, step, nullptr));
  }
  // The sub-charts are listed as they were made.
  const std::vector<CSplitOutcome> batched = OutcomeOf(chart.get());
  ASSERT_EQ(batched.size(), 16u);
  // The pages fit the contents already: fitting them again is no step.
  model.SetPageSize(AllSubCharts(chart.get()), 0.0, 0.0);
  EXPECT_EQ(UndoCount(project), 1);
  ASSERT_TRUE(model.Undo());
  ASSERT_EQ(SubCharts(), 1);
  // Each break laid out and its page sized on its own, in the same order; then, as the split of
  // the active sub-chart does, all pages fitted.
  {
    CZTTransaction step(&model, u"Insert sub-chart break(s)");
    std::vector<XChSubChart*> pages{main.get()};
    for (size_t at = 1; at < batched.size(); ++at)
      pages.push_back(model.InsertSubChartBreak(batched[at].root.get(), false, nullptr, 0));
    model.SetPageSize(pages, 0.0, 0.0);
  }
  const std::vector<CSplitOutcome> oneByOne = OutcomeOf(chart.get());
  EXPECT_EQ(oneByOne, batched);
  EXPECT_EQ(UndoCount(project), 1);
  // One page size for all; fitted to the final contents, it is no larger than the one sized
  // after each break, which grew with the contents the chart had on the way.
  ASSERT_EQ(oneByOne.size(), batched.size());
  for (size_t at = 0; at < batched.size(); ++at) {
    EXPECT_EQ(batched[at].page, batched[0].page);
    EXPECT_LE(batched[at].page.first, oneByOne[at].page.first);
    EXPECT_LE(batched[at].page.second, oneByOne[at].page.second);
  }
}

TEST_F(DocumentSplitTest, AMinimumBranchKeepsTwoSmallNestedBranchesWithTheOneAbove) {
  // top, upper, and below upper two branches of six boxes each.
  const XPtr<XChPosition> upper = Box(top.get());
  std::vector<XPtr<XChPosition>> nested;
  for (int branch = 0; branch < 2; ++branch) {
    nested.push_back(Box(upper.get()));
    for (int leaf = 0; leaf < 6; ++leaf) Box(nested.back().get());
  }
  project->ClearUndoHistory(true, true);
  ASSERT_TRUE(CreateSubcharts(2, [](CDialog& dialog) {
    Click(dialog, CSplitDialog::IDC_ENTIRE_CHART);
    Click(dialog, CSplitDialog::IDC_EVERY);
    Click(dialog, CSplitDialog::IDC_BRANCH);
    Type(dialog, CSplitDialog::IDC_BRANCH_COUNT, u"10");
    Ok(dialog);
  }));
  EXPECT_TRUE(Roots(upper.get()));
  EXPECT_FALSE(Roots(nested[0].get()));
  EXPECT_FALSE(Roots(nested[1].get()));
  EXPECT_EQ(SubCharts(), 2);
}

TEST_F(DocumentSplitTest, AChartOfOneLevelOpensNoDialog) {
  EXPECT_FALSE(CreateSubcharts(2, Ok));
  EXPECT_EQ(SubCharts(), 1);
}

TEST_F(DocumentSplitTest, TheFieldRuleBreaksWhereTheValueChangesFromAManagerThatHasIt) {
  // top (Sales) > same (Sales), changed (Support) > below (Support); top > lacking () > other (IT).
  const XPtr<XChPosition> same = Box(top.get()), changed = Box(top.get()), lacking = Box(top.get());
  const XPtr<XChPosition> below = Box(changed.get()), other = Box(lacking.get());
  const LONG unit = TextField(u"Unit");
  const LONG name = TextField(u"Caption");
  Set(top.get(), unit, u"Sales");
  Set(same.get(), unit, u"Sales");
  Set(changed.get(), unit, u"Support");
  Set(below.get(), unit, u"Support");
  Set(other.get(), unit, u"IT");
  Set(changed.get(), name, u"Customer\r\nSupport");
  project->ClearUndoHistory(true, true);
  ASSERT_TRUE(CreateSubcharts(2, [](CDialog& dialog) {
    Click(dialog, CSplitDialog::IDC_ENTIRE_CHART);
    Click(dialog, CSplitDialog::IDC_USING_FIELD);
    CComboBox splits(dialog.GetDlgItem(CSplitDialog::IDC_SPLIT_FIELD)->GetSafeHwnd());
    splits.SetCurSel(splits.FindStringExact(-1, u"Unit"));
    Click(dialog, CSplitDialog::IDC_NAME_FROM_FIELD);
    CComboBox names(dialog.GetDlgItem(CSplitDialog::IDC_NAME_FIELD)->GetSafeHwnd());
    names.SetCurSel(names.FindStringExact(-1, u"Caption"));
    Ok(dialog);
  }));
  EXPECT_TRUE(Roots(changed.get()));
  EXPECT_FALSE(Roots(same.get()));
  EXPECT_FALSE(Roots(below.get()));
  EXPECT_FALSE(Roots(other.get())) << "its manager shows no unit";
  XPtr<XChSubChart> made;
  XPtr<XChPosition> link;
  ASSERT_TRUE(changed->GetOpenedSubChart(&made, &link) && made);
  EXPECT_EQ(std::u16string(dynamic_cast<XObject*>(made.get())->GetName().GetString()), u"Customer  Support");
}

TEST_F(DocumentSplitTest, APictureFieldSplitsNothingAndTheActiveSubChartSaysNoPositionsWereFound) {
  XPtr<XChFieldDef> photo;
  project->CreateFieldDef(&photo, -1);
  project->ExecuteCommand(XCommand(u"Photo", static_cast<vlx::XObj*>(photo.get())));
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
  style.schema = efsPicture;
  project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(photo.get())));
  Chain(3);
  for (const bool active : {true, false}) {
    CSplitInfo& info = document->GetSplitInfo();
    info.Reinit(main.get());
    info.m_nSplitType = CSplitInfo::kByField;
    info.m_strFieldToSplit = u"Photo";
    info.m_nApplyTo = active ? CSplitInfo::kActiveSubChart : CSplitInfo::kEntireChart;
    info.m_bStoredFlag = false;
    CShownBoxes boxes;
    CZTTransaction step(&document->GetModel(), u"Split");
    EXPECT_FALSE(document->SplitChart(info, step, nullptr)) << active;
    EXPECT_EQ(SubCharts(), 1);
    EXPECT_EQ(boxes.Shown("Cannot split - no positions have been found"), active) << active;
  }
}

TEST_F(DocumentSplitTest, SubChartsAreReconnectedByTheirKeysInOneStep) {
  const std::vector<XPtr<XChPosition>> chain = Chain(4);
  XChSubChart* upper = document->GetModel().InsertSubChartBreak(chain[1].get(), false, nullptr, 0);
  XChSubChart* lower = document->GetModel().InsertSubChartBreak(chain[2].get(), false, nullptr, 0);
  ASSERT_TRUE(upper && lower);
  project->ClearUndoHistory(true, true);
  const LONGLONG unknown = lower->GetKey64() + 1000;
  EXPECT_FALSE(document->ReconnectSubcharts({unknown}));
  EXPECT_EQ(UndoCount(project), 0) << "no empty step";
  EXPECT_TRUE(document->ReconnectSubcharts({lower->GetKey64(), unknown, upper->GetKey64()}));
  EXPECT_EQ(SubCharts(), 1);
  EXPECT_EQ(UndoCount(project), 1);
  EXPECT_EQ(LastStep(project), u"Reconnect sub-chart(s)");
}

// What a refresh's log hears of the sub-charts.
class CBreakLog : public Refresh::IRefreshEventLogger {
public:
  void LogSubChartBreak(XChart*, XChPosition* position, bool inserted) override {
    (inserted ? inserted_ : removed).push_back(position);
  }
  void Log(int event, std::initializer_list<CString>) override { events.push_back(event); }
  std::vector<XChPosition*> inserted_, removed;
  std::vector<int> events;
};

TEST_F(DocumentSplitTest, AStoredSplitAppliedAgainKeepsTheBreaksThatStillQualifyAndNumbersTheNewOnes) {
  // top > a > b > c, split every 2 levels: a and b root sub-charts.
  const std::vector<XPtr<XChPosition>> chain = Chain(4);
  ASSERT_TRUE(CreateSubcharts(2, [](CDialog& dialog) {
    Click(dialog, CSplitDialog::IDC_ENTIRE_CHART);
    Click(dialog, CSplitDialog::IDC_EVERY);
    Ok(dialog);
  }));
  ASSERT_TRUE(Roots(chain[1].get()) && Roots(chain[2].get()));
  // The data changes: a second branch d > e > f, and the chart's split is now every 3 levels.
  const XPtr<XChPosition> d = Box(top.get());
  const XPtr<XChPosition> e = Box(d.get());
  Box(e.get());
  CSplitInfo settings = document->GetSplitInfo();
  settings.m_nEveryLevelType = 3;
  document->StoreSplitStyle(chart.get(), settings);
  CBreakLog log;
  CStoredSplits kept(&log, project);
  EXPECT_TRUE(kept.HasSettings(main.get()));
  kept.Reapply();
  EXPECT_FALSE(Roots(chain[1].get())) << "level 2 no longer qualifies";
  EXPECT_TRUE(Roots(chain[2].get())) << "level 3 stays";
  ASSERT_TRUE(Roots(e.get())) << "a new break point";
  EXPECT_EQ(log.removed, std::vector<XChPosition*>{chain[1].get()});
  EXPECT_EQ(log.inserted_, std::vector<XChPosition*>{e.get()});
  XPtr<XChSubChart> made;
  XPtr<XChPosition> link;
  ASSERT_TRUE(e->GetOpenedSubChart(&made, &link) && made);
  // Numbered by the chart's sub-charts, itself among them.
  EXPECT_EQ(std::u16string(dynamic_cast<XObject*>(made.get())->GetName().GetString()), u"Sub-chart3");
  EXPECT_EQ(SubCharts(), 3);
}

}  // namespace
}  // namespace doctest

// A chart made by an import, read again from its changed source: the settings it keeps, how its
// fields find the source's again, and what a failed or stopped read leaves.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "WizardPageFixture.h"
#include "SaveDialogAnswer.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "ZT5Wizard/Reimport.h"
#include "ZTDatabase/DbQuery.h"
#include "ZTDatabase/ZTRecords.h"
#include "import/fields/ProjectFields.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "import/refresh/DataImportRfResult.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/CMapSrcToChartDlg.h"
#include "wizard/CRefreshPropsOptionsPage.h"
#include "wizard/CRefreshPropsSourcePage.h"
#include "wizard/CTabCtrlEx.h"
#include "ZT5Wizard/RefreshProperties.h"
#include "platform/ui/ListCtrl.h"
#include "VLZtxx/XChartTree.h"
#include "platform/ByteIO.h"
#include "platform/ModuleLibrary.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;

std::string FieldNameText(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named && named->HasName() ? Narrow(named->GetName()) : std::string();
}

std::map<std::string, LONG> FieldIds(XProject* project) {
  std::map<std::string, LONG> ids;
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) ids[FieldNameText(field.get())] = field->GetId();
  return ids;
}

// The values of one field over the project's persons, in their order.
std::vector<std::string> Values(XProject* project, const std::string& field) {
  const LONG id = FieldIds(project)[field];
  std::vector<std::string> values;
  XPtr<XIterator> scenarios;
  XPtr<vlx::XObj> first;
  project->EnumScenarios(&scenarios);
  if (!scenarios || !scenarios->GetNext(&first)) return values;
  XPtr<XChScenario> scenario(first.get());
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
    XPtr<XChPerson> person(item.get());
    XPtr<XChFieldVal> value;
    if (person && person->GetFieldVal(id, &value) && value) values.push_back(Narrow(GetFieldValText(value.get())));
  }
  return values;
}

// The manager's own steps, reachable from a test.
struct CTestRefreshMgr : CRefreshPropsMgr {
  using CRefreshPropsMgr::CRefreshPropsMgr;
  using CRefreshPropsMgr::LoadRefreshParams;
  using CRefreshPropsMgr::ReadDataSource;
  using CRefreshPropsMgr::ReimportForRefreshPropsInThread;
  using CRefreshPropsMgr::SaveRefreshParams;
};

struct ReimportTest : ImportFixture {
  fs::path source;
  fs::path chartFile;
  XPtr<XProject> chart;

  void SetUp() override {
    setenv("ZT_TEST_ADAPTER", "1", 1);
    CImportManager::LoadAdaptersInfo(true);
    ImportFixture::SetUp();
    CRPSingleton::instance().Reset();
    source = folder / "staff.tab";
    chartFile = folder / "staff.ztx";
  }
  void TearDown() override {
    chart.Release();
    ImportFixture::TearDown();
    unsetenv("ZT_TEST_ADAPTER");
    CImportManager::LoadAdaptersInfo(true);
  }
  void WriteSource(const std::string& text) { std::ofstream(source) << text; }
  // Imports the source as a run without pages does, then opens the chart it saved.
  void ImportChart(const std::string& text) {
    WriteSource(text);
    XPtr<XProject> made;
    XCreateProject(&made, &host, false, nullptr);
    XPtr<XChScenario> first;
    made->CreateNamedScenario(&first, u"", false);
    CImportManager run(db.get());
    CIPInfo info;
    info.m_strInputSource = FromUtf8(source.string());
    info.m_strAdapterDLL = FromUtf8(GetModuleFolder() + "/libZtTestAdapter.so");
    info.m_nRunMode = kRunSilent;
    run.SetIPInfo(info);
    ASSERT_TRUE(run.Create(made.get(), nullptr, false, true, true));
    ASSERT_EQ(DoXImportWizard(db.get(), made.get(), &run, nullptr, 0, 0, true), 1);
    run.ClearXChart();
    OpenChart();
  }
  void OpenChart() {
    chart.Release();
    ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  }
  std::vector<BYTE> Stamp() {
    std::vector<BYTE> info;
    StampedHierarchy(chart.get(), &info);
    return info;
  }
  void SetEntry(LONG index, const XVariant& value) { chart->SetParameterValue(1204, index, value); }
  std::optional<LONG> Entry(LONG index) {
    XVariant value;
    if (!chart->GetParameterValue(1204, index, value)) return std::nullopt;
    return value.Tag() == XVariant::kByte ? value.GetByte() : value.GetLong();
  }
};

constexpr const char* kStaff = "name\tid\treportsto\tdept\nAda\t1\t\tBoard\nBob\t2\t1\tSales\nCy\t3\t1\tSales\n";

TEST_F(ReimportTest, AChangedSourceIsReadAgainAndItsFieldsFoundByStoredMappingNameAndId) {
  ImportChart(kStaff);
  const std::map<std::string, LONG> charted = FieldIds(chart.get());
  // dept renamed, a column added, a value changed, Cy gone and Di new.
  WriteSource("name\tid\treportsto\tdepartment\tphone\nAda\t1\t\tBoard\t100\nBob\t2\t1\tMarketing\t101\nDi\t4\t1\tSales\t102\n");

  IRfImportResult* result = nullptr;
  ASSERT_EQ(DoXReimport(db.get(), chart.get(), &result, false), kReimported);
  XPtr<IRfImportResult> held(result);
  result->Release();
  EXPECT_EQ(result->GetKind(), 0);
  EXPECT_EQ(result->GetCollaborationData(), nullptr);
  XProject* fresh = result->GetSourceProject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Values(fresh, "name"), (std::vector<std::string>{"Ada", "Bob", "Di"}));
  EXPECT_EQ(Values(fresh, "department"), (std::vector<std::string>{"Board", "Marketing", "Sales"}));

  const std::map<std::string, LONG> delivered = FieldIds(fresh);
  std::map<std::string, std::string> mapped;
  for (const auto& [chartId, target] : result->GetIdMap()->entries)
    for (const auto& [chartName, id] : charted)
      if (id == chartId)
        for (const auto& [sourceName, sourceId] : delivered)
          if (sourceId == target.first) mapped[chartName] = sourceName;
  EXPECT_EQ(mapped, (std::map<std::string, std::string>{{"id", "id"}, {"name", "name"}}))
      << "a renamed column is not found again by its id; reports-to is a formula";

  auto* data = dynamic_cast<CDataImportRfResultImp*>(result);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GetMappingMessageCount(), 1);
  CString message;
  EXPECT_TRUE(data->GetMappingMessage(0, message));
  EXPECT_EQ(Narrow(message), "<dept> field mapping was changed.");
  EXPECT_FALSE(data->GetMappingMessage(1, message));
  EXPECT_EQ(result->GetImportData()->GetMessageCount(), 0);
  EXPECT_FALSE(result->GetImportData()->GetMessage(0, message));
}

TEST_F(ReimportTest, ANewChartsRefreshKeepsItsKeyFormAndAnOlderChartsIsConverted) {
  ImportChart(kStaff);
  DWORD flags = 0;
  ASSERT_TRUE(ReadRefreshFlags(Stamp(), flags));
  EXPECT_EQ(flags, kRefreshHashesUnicode) << "the import's own chart";

  const struct {
    const char* what;
    DWORD stored;
    bool converts;
  } cases[] = {{"this version", kRefreshHashesUnicode, false}, {"an older version", 0, true}};
  for (const auto& c : cases) {
    std::vector<BYTE> info = Stamp();
    WriteRefreshFlags(info, c.stored);
    StampHierarchies(chart.get(), info);
    XPtr<XProject> target;
    XCreateProject(&target, &host, false, nullptr);
    CImportManager refresh(db.get());
    CIPInfo run;
    run.m_nTarget = static_cast<EIPTarget>(100);
    refresh.SetIPInfo(run);
    ASSERT_TRUE(refresh.Create(target.get(), chart.get(), false, false, false));
    EXPECT_EQ(refresh.IsNeedConvertHashes(), c.converts) << c.what;
    refresh.ResetNeedConvertHashes();
    refresh.SaveAllTmpPids();
    ASSERT_TRUE(ReadRefreshFlags(Stamp(), flags));
    EXPECT_EQ(flags & kRefreshHashesUnicode, kRefreshHashesUnicode) << c.what << ": the next refresh converts nothing";
    refresh.ClearXChart();
  }
}

TEST_F(ReimportTest, TheRefreshSettingsLoadTheirDefaultsAndSaveWhatIsNotDisabled) {
  ImportChart(kStaff);
  for (LONG index = 1; index <= 13; ++index) chart->RemoveParameter(1204, index == 8 ? 99 : index);
  XPtr<IDMAP> map(new IDMAP);
  CTestRefreshMgr manager(chart.get(), db.get(), map.get());
  manager.SetQuietMode(true);
  ASSERT_EQ(manager.ReadDataSource(true, false, true, false, nullptr), CRefreshPropsMgr::kRead);
  manager.LoadRefreshParams();
  EXPECT_TRUE(manager.IsRefreshHier());
  EXPECT_TRUE(manager.IsApplySortData());
  EXPECT_FALSE(manager.IsRemoveOrphans());
  EXPECT_FALSE(manager.IsMaintainMapping());
  EXPECT_FALSE(manager.IsUseDataFilter()) << "no filter actions";
  EXPECT_FALSE(manager.IsDisableModifyDataFilter());
  EXPECT_TRUE(manager.IsDisablePhotoManager());
  EXPECT_FALSE(manager.IsApplyPhotoManager());
  EXPECT_TRUE(manager.IsDisableSubchartRules());
  EXPECT_TRUE(manager.IsDisableAuxLines());
  EXPECT_TRUE(manager.IsRefreshAuxLines()) << "a disabled option keeps its initial bit";
  EXPECT_TRUE(manager.IsDisableCombine());
  EXPECT_TRUE(manager.IsDisableGroup());

  XVariant unassigned;
  unassigned.SetTag5(0x6);
  SetEntry(13, unassigned);
  manager.SetRemoveOrphans(false);
  manager.SetMaintainMapping(true);
  manager.SaveRefreshParams();
  EXPECT_EQ(Entry(1), 1);
  EXPECT_EQ(Entry(7), 1);
  EXPECT_EQ(Entry(3), 0) << "the data filter may change";
  EXPECT_EQ(Entry(13), 0x6) << "bit 2 untouched, bit 0 clear, bit 1 set";
  for (const LONG disabled : {2, 4, 10, 11, 12}) EXPECT_FALSE(Entry(disabled)) << disabled;

  // A filter action in the set-up turns the filter on when the chart says nothing.
  chart->RemoveParameter(1204, 3);
  const std::vector<BYTE> correction(12, 1);
  manager.GetCustomImport().GetImportManager()->PutParamBinary(1146, 12, correction.data(), -1);
  manager.LoadRefreshParams();
  EXPECT_TRUE(manager.IsUseDataFilter());
}

// The box of the given name in the project's first chart.
XPtr<XChPosition> FindBox(XProject* project, const std::string& wanted) {
  XPtr<XIterator> scenarios, charts;
  XPtr<vlx::XObj> item;
  project->EnumScenarios(&scenarios);
  if (!scenarios || !scenarios->GetNext(&item)) return {};
  XPtr<XChScenario>(item.get())->EnumCharts(&charts);
  if (!charts || !charts->GetNext(&item)) return {};
  auto* tree = dynamic_cast<vlx::XChartTree*>(item.get());
  const LONG nameField = FieldIds(project)["name"];
  std::vector<XPtr<XChPosition>> pending{XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr)};
  while (!pending.empty()) {
    XPtr<XChPosition> box = pending.back();
    pending.pop_back();
    if (!box) continue;
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (box->GetOffice(&office) && office && office->GetPerson(&person) && person && person->GetFieldVal(nameField, &value) &&
        Narrow(GetFieldValText(value.get())) == wanted)
      return box;
    XPtr<XIterator> children;
    box->EnumChildren(&children);
    for (XPtr<vlx::XObj> child; children && children->GetNext(&child);) pending.emplace_back(child.get());
  }
  return {};
}

TEST_F(ReimportTest, StoredHierarchyCorrectionsAreAppliedAgainAndKept) {
  ImportChart("name\tid\treportsto\tdept\nOne\t1\t\tA\nTwo\t2\t1\tB\nThree\t3\t2\tB\nFour\t4\t1\tC\n");
  {
    // The property sheet's read: the data filter keeps Two's branch, through the verify step.
    XPtr<IDMAP> map(new IDMAP);
    CTestRefreshMgr manager(chart.get(), db.get(), map.get());
    manager.SetQuietMode(true);
    ASSERT_EQ(manager.ReadDataSource(true, false, false, false, nullptr), CRefreshPropsMgr::kRead);
    CCustomImport& replay = manager.GetCustomImport();
    ASSERT_TRUE(replay.BuildHierarchy(true, false));
    CImportManager* import = replay.GetImportManager();
    CVerifyHierarchyWA* verify = nullptr;
    for (int i = 0; !verify && i < import->GetActionList()->GetCount(); ++i)
      verify = dynamic_cast<CVerifyHierarchyWA*>(import->GetActionList()->GetAt(i));
    ASSERT_NE(verify, nullptr);
    const XPtr<XChPosition> two = FindBox(manager.GetSourceProject(), "Two");
    ASSERT_TRUE(two);
    verify->SetTopPosition(two.get());
    verify->SaveChanges();
    manager.LoadRefreshParams();
    manager.SetUseDataFilter(true);
    manager.Save();
  }
  XVariant stored;
  ASSERT_TRUE(chart->GetParameterValue(1146, -1, stored) || chart->GetParameterValue(1146, 0, stored));
  ASSERT_EQ(stored.Tag(), XVariant::kBytes);
  const std::vector<BYTE> corrections(stored.GetBytes(), stored.GetBytes() + stored.GetLength());
  ASSERT_GE(corrections.size(), 12u);

  for (int run = 0; run < 2; ++run) {
    IRfImportResult* result = nullptr;
    ASSERT_EQ(DoXReimport(db.get(), chart.get(), &result, false), kReimported) << run;
    XPtr<IRfImportResult> held(result);
    result->Release();
    XProject* fresh = result->GetSourceProject();
    EXPECT_TRUE(FindBox(fresh, "Two") && FindBox(fresh, "Three")) << run;
    EXPECT_FALSE(FindBox(fresh, "One") || FindBox(fresh, "Four")) << run << ": the filter applies again";
    XVariant after;
    ASSERT_TRUE(chart->GetParameterValue(1146, -1, after) || chart->GetParameterValue(1146, 0, after));
    EXPECT_EQ(std::vector<BYTE>(after.GetBytes(), after.GetBytes() + after.GetLength()), corrections) << run;
  }
}

// "Filter Chart Records" over the whole source: Show Levels 0 on a branch and OK make the next
// re-import build the source without it; Cancel changes nothing.
TEST_F(ReimportTest, TheDataFilterSheetCutsABranchForTheNextReimportAndCancelKeepsEverything) {
  ImportChart("name\tid\treportsto\tdept\nOne\t1\t\tA\nTwo\t2\t1\tB\nThree\t3\t2\tB\nFour\t4\t1\tC\n");
  constexpr int kTree = 4217, kLevels = 4216;
  for (const int end : {IDCANCEL, int(ID_WIZFINISH)}) {
    SCOPED_TRACE(end);
    XPtr<IDMAP> map(new IDMAP);
    CTestRefreshMgr manager(chart.get(), db.get(), map.get());
    manager.SetQuietMode(true);
    manager.LoadRefreshParams();
    std::string title;
    WhenShown("Filter Chart Records", [&](CWnd& sheet) {
      title = Narrow(sheet.GetWindowText());
      CWnd& page = *dynamic_cast<CPropertySheet&>(sheet).GetActivePage();
      QTreeWidget* tree = qobject_cast<QTreeWidget*>(Widget(page, kTree));
      const QList<QTreeWidgetItem*> two = tree->findItems("Two", Qt::MatchStartsWith | Qt::MatchRecursive);
      EXPECT_EQ(two.size(), 1);
      if (!two.isEmpty()) tree->setCurrentItem(two.front());
      EXPECT_TRUE(Choose(page, kLevels, "0"));
      sheet.SendMessage(WM_COMMAND, end, 0);
    });
    EXPECT_EQ(manager.ModifyDataFilter(), end == ID_WIZFINISH);
    EXPECT_EQ(title, "Filter Chart Records");
    manager.SetUseDataFilter(true);
    manager.Save();
    IRfImportResult* result = nullptr;
    ASSERT_EQ(DoXReimport(db.get(), chart.get(), &result, false), kReimported);
    XPtr<IRfImportResult> held(result);
    result->Release();
    XProject* fresh = result->GetSourceProject();
    EXPECT_TRUE(FindBox(fresh, "One") && FindBox(fresh, "Four"));
    EXPECT_EQ(!FindBox(fresh, "Two") && !FindBox(fresh, "Three"), end == ID_WIZFINISH) << "the cut branch";
  }
}

// The Options page over a chart imported from a plain source, in a sheet of its own; `steps` run
// once it shows, then the sheet ends with `end`.
void RunOptionsPage(CRefreshPropsMgr& manager, const std::function<void(CRefreshPropsOptionsPage&)>& steps, int end) {
  CRefreshPropsOptionsPage page(&manager);
  CPropertySheet sheet(u"Refresh Properties");
  sheet.AddPage(&page);
  QTimer::singleShot(0, [&] {
    steps(page);
    sheet.SendMessage(WM_COMMAND, end, 0);
  });
  sheet.DoModal();
  if (end == IDOK) page.OnOK();
}

TEST_F(ReimportTest, TheOptionsPageDisablesWhatTheChartCannotUseAndSortCriteriaMakeSortingAvailable) {
  ImportChart(kStaff);
  XPtr<IDMAP> map(new IDMAP);
  CTestRefreshMgr manager(chart.get(), db.get(), map.get());
  manager.SetQuietMode(true);
  ASSERT_EQ(manager.ReadDataSource(true, false, true, false, nullptr), CRefreshPropsMgr::kRead);
  manager.LoadRefreshParams();
  using P = CRefreshPropsOptionsPage;
  using M = CRefreshPropsMgr;
  // No photos, sub-chart rules, auxiliary lines, combine or group field, sort criteria.
  const struct {
    int box;
    M::EOption option;
    M::EDisabled disabled;
  } unusable[] = {
      {P::IDC_PHOTO_MANAGER, M::kApplyPhotoManager, M::kDisablePhotoManager},
      {P::IDC_SUBCHART_RULES, M::kApplySubchartRules, M::kDisableSubchartRules},
      {P::IDC_AUX_LINES, M::kRefreshAuxLines, M::kDisableAuxLines},
      {P::IDC_COMBINED, M::kRefreshCombine, M::kDisableCombine},
      {P::IDC_GROUPED, M::kRefreshGroup, M::kDisableGroup},
      {P::IDC_SORTING, M::kApplySortData, M::kDisableSortData},
  };
  bool sortAsked = false;
  RunOptionsPage(manager, [&](P& page) {
    for (const auto& row : unusable) {
      EXPECT_TRUE(manager.IsDisabled(row.disabled)) << row.box;
      EXPECT_FALSE(Checked(page, row.box)) << row.box;
      EXPECT_FALSE(Enabled(page, row.box)) << row.box;
    }
    EXPECT_FALSE(Enabled(page, P::IDC_COMBINE));
    EXPECT_FALSE(Enabled(page, P::IDC_GROUP));
    EXPECT_EQ(Checked(page, P::IDC_HIERARCHY), manager.IsRefreshHier());
    EXPECT_TRUE(Enabled(page, P::IDC_HIERARCHY) && Enabled(page, P::IDC_SORT_CRITERIA));
    EXPECT_TRUE(Checked(page, P::IDC_LARGEST_BRANCH));
    EXPECT_FALSE(Enabled(page, P::IDC_POSITION_VALUE) || Enabled(page, P::IDC_REPORTS_TO_VALUE));
    // The sort dialog, its first key set to the first field.
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      CWnd* dialog = shown ? CWnd::FromHandle(shown) : nullptr;
      constexpr int kFirstKey = 12222;
      sortAsked = dialog && dialog->GetDlgItem(kFirstKey);
      if (!sortAsked) return;
      auto* keys = qobject_cast<QComboBox*>(Widget(*dialog, kFirstKey));
      keys->setCurrentIndex(1);
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    Click(page, P::IDC_SORT_CRITERIA);
    EXPECT_TRUE(Checked(page, P::IDC_SORTING) && Enabled(page, P::IDC_SORTING)) << "sorting became available";
  }, IDOK);
  EXPECT_TRUE(sortAsked);
  EXPECT_TRUE(manager.IsApplySortData());
  EXPECT_FALSE(manager.IsApplyPhotoManager() || manager.IsRefreshCombine() || manager.IsRefreshGroup());
}

// A new top-of-chart method over stored filter actions asks first: No keeps the old method and
// the filter, Yes takes the new one and clears the filter; without filter actions nobody is asked.
TEST_F(ReimportTest, ANewTopOfChartMethodOverAStoredFilterAsksFirst) {
  ImportChart(kStaff);
  const struct {
    bool filtered;
    int answer;
    ETopOfChart method;
  } cases[] = {{true, IDNO, kTopLargestBranch}, {true, IDYES, kTopPositionValue}, {false, IDNO, kTopPositionValue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.filtered) + " " + std::to_string(c.answer));
    XPtr<IDMAP> map(new IDMAP);
    CTestRefreshMgr manager(chart.get(), db.get(), map.get());
    manager.SetQuietMode(true);
    ASSERT_EQ(manager.ReadDataSource(true, false, true, false, nullptr), CRefreshPropsMgr::kRead);
    manager.LoadRefreshParams();
    CImportManager* import = manager.GetCustomImport().GetImportManager();
    import->SetTopOfChartMethod(kTopLargestBranch, u"");
    const std::vector<BYTE> correction(12, 1);
    if (c.filtered) import->PutParamBinary(1146, 12, correction.data(), -1);
    std::vector<std::string> asked;
    CMessageBoxScript answers([&](const MessageBoxRequest& box) {
      asked.push_back(Narrow(box.text));
      return c.answer;
    });
    RunOptionsPage(manager, [&](CRefreshPropsOptionsPage& page) {
      Click(page, CRefreshPropsOptionsPage::IDC_POSITION);
      EXPECT_TRUE(Enabled(page, CRefreshPropsOptionsPage::IDC_POSITION_VALUE));
      page.GetDlgItem(CRefreshPropsOptionsPage::IDC_POSITION_VALUE)->SetWindowText(u" Ada ");
    }, IDOK);
    EXPECT_EQ(asked.size(), c.filtered ? 1u : 0u);
    CString value;
    EXPECT_EQ(import->GetTopOfChartMethod(&value), c.method);
    if (c.method == kTopPositionValue) EXPECT_EQ(Narrow(value), "Ada");
    EXPECT_EQ(manager.GetCustomImport().HasDataFilter(), c.filtered && c.answer == IDNO) << "Yes clears the filter";
  }
}

// The Source page in a sheet of its own over the chart's refresh settings; `steps` run once it
// shows, then the sheet ends with `end` unless `steps` ended it. The sheet's result.
INT_PTR RunSourcePage(CRefreshPropsMgr& manager, const std::function<void(CRefreshPropsSourcePage&, CPropertySheet&)>& steps, int end) {
  CRefreshPropsSourcePage page(&manager);
  CPropertySheet sheet(u"Refresh Properties");
  sheet.AddPage(&page);
  QTimer::singleShot(0, [&] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    steps(page, sheet);
    if (sheet.GetSafeHwnd() && sheet.GetSafeHwnd()->isVisible()) sheet.SendMessage(WM_COMMAND, end, 0);
  });
  return sheet.DoModal();
}

LONG FieldIdNamed(XProject* project, const std::string& name) {
  for (const XPtr<XChFieldDef>& field : ProjectFields(project))
    if (Narrow(NameOf(field.get())) == name) return field->GetId();
  return -1;
}

// What the list shows, row by row: "chart field|source field|ticked".
std::vector<std::string> ListRows(CRefreshPropsSourcePage& page) {
  CListCtrl list(Widget(page, CRefreshPropsSourcePage::IDC_FIELDS));
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back(Narrow(list.GetItemText(row, 0)) + "|" + Narrow(list.GetItemText(row, 1)) + "|" + (list.GetCheck(row) ? "x" : ""));
  return rows;
}

TEST_F(ReimportTest, TheSourcePageShowsEachFieldsSourceAndAnUntickedFieldIsNoLongerRefreshed) {
  ImportChart(kStaff);
  // The source gains a column no chart field takes.
  WriteSource("name\tid\treportsto\tdept\tbudget\nAda\t1\t\tBoard\t5\nBob\t2\t1\tSales\t6\nCy\t3\t1\tSales\t7\n");
  const LONG dept = FieldIdNamed(chart.get(), "dept");
  {
    XPtr<IDMAP> map(new IDMAP);
    CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
    manager.SetQuietMode(true);
    std::vector<std::string> shown;
    bool okEnabled = false;
    const INT_PTR result = RunSourcePage(manager, [&](CRefreshPropsSourcePage& page, CPropertySheet& sheet) {
      shown = ListRows(page);
      okEnabled = sheet.GetDlgItem(IDOK)->IsWindowEnabled();
      CListCtrl list(Widget(page, CRefreshPropsSourcePage::IDC_FIELDS));
      for (int row = 0; row < list.GetItemCount(); ++row)
        if (Narrow(list.GetItemText(row, 0)) == "dept") list.SetCheck(row, FALSE);
      EXPECT_TRUE(Text(page, CRefreshPropsSourcePage::IDC_SOURCE).find("staff.tab") != std::string::npos);
    }, IDOK);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(okEnabled) << "the chart's unique field is chosen";
    // The chart's Reports To is a formula over the Position field: no source feeds it.
    EXPECT_EQ(shown, (std::vector<std::string>{"name|name|x", "id|id|x", "dept|dept|x", "|reportsto|", "|budget|"}));
    manager.Save();
  }
  XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr reread(chart.get(), db.get(), map.get());
  reread.LoadFieldMapping();
  const auto stored = reread.GetStoredMapping().find(dept);
  ASSERT_NE(stored, reread.GetStoredMapping().end());
  EXPECT_EQ(stored->second.refresh, 0) << "dept is no longer refreshed";
}

TEST_F(ReimportTest, TickingASourceFieldAloneMapsItFirstAndAnUnsetOrUnmappedUniqueFieldKeepsThePage) {
  ImportChart(kStaff);
  WriteSource("name\tid\treportsto\tdept\tbudget\nAda\t1\t\tBoard\t5\nBob\t2\t1\tSales\t6\nCy\t3\t1\tSales\t7\n");
  SetRefreshFieldId(chart.get(), -1);
  XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
  manager.SetQuietMode(true);
  std::vector<std::string> shown;
  bool okBefore = true, okAfter = false, stayed = false;
  const INT_PTR result = RunSourcePage(manager, [&](CRefreshPropsSourcePage& page, CPropertySheet& sheet) {
    okBefore = sheet.GetDlgItem(IDOK)->IsWindowEnabled();
    // The mapping dialog for the budget row: a new chart field "Budget".
    WhenShown("Import Field From Source", [](CWnd& dialog) {
      dialog.GetDlgItem(CMapSrcToChartDlg::IDC_CHART_FIELD)->SetWindowText(u"Budget");
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    CListCtrl list(Widget(page, CRefreshPropsSourcePage::IDC_FIELDS));
    list.SetCheck(list.GetItemCount() - 1, TRUE);
    for (int i = 0; i < 20 && ListRows(page).back() != "Budget|budget|x"; ++i) QApplication::processEvents();
    shown = ListRows(page);
    // A unique field that no source field feeds.
    EXPECT_TRUE(Choose(page, CRefreshPropsSourcePage::IDC_UNIQUE, "dept"));
    okAfter = sheet.GetDlgItem(IDOK)->IsWindowEnabled();
    manager.GetIdMap()->entries.erase(FieldIdNamed(chart.get(), "dept"));
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    stayed = sheet.GetSafeHwnd()->isVisible();
  }, IDCANCEL);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(okBefore) << "no unique field chosen yet";
  EXPECT_TRUE(okAfter);
  EXPECT_TRUE(stayed) << "an unmapped unique field keeps the page";
  EXPECT_EQ(shown.back(), "Budget|budget|x") << "the source-only row became the new chart field's";
  EXPECT_EQ(boxes, (std::vector<std::string>{"The unique field is not specified or invalid.",
                                             "Unique field must be mapped to field in data source."}));
}

// A source that cannot be read leaves only Browse, and OK disabled; the Options page waits.
TEST_F(ReimportTest, AnUnreadableSourceLeavesOnlyBrowseAndTheOptionsWaiting) {
  ImportChart(kStaff);
  fs::remove(source);
  XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
  manager.SetQuietMode(true);
  using S = CRefreshPropsSourcePage;
  RunSourcePage(manager, [&](S& page, CPropertySheet& sheet) {
    for (const int id : {S::IDC_USE_FILTER, S::IDC_FILTER_MODIFY, S::IDC_UNIQUE, S::IDC_POSITION, S::IDC_REPORTS_TO, S::IDC_ADVANCED})
      EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, S::IDC_BROWSE));
    EXPECT_FALSE(sheet.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(page.GetPageFlags(), DWORD(S::kNoSource));
  }, IDCANCEL);
  RunOptionsPage(manager, [&](CRefreshPropsOptionsPage& page) {
    for (const int id : {CRefreshPropsOptionsPage::IDC_HIERARCHY, CRefreshPropsOptionsPage::IDC_SORT_CRITERIA,
                         CRefreshPropsOptionsPage::IDC_LARGEST_BRANCH, CRefreshPropsOptionsPage::IDC_COMBINE})
      EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, CRefreshPropsOptionsPage::IDC_MAINTAIN_MAPPING)) << "not among the options that wait";
  }, IDCANCEL);
}

// Another Position field over stored filter actions asks first: No puts the stored field back,
// Yes stores the new one and clears the filter.
TEST_F(ReimportTest, AnotherPositionFieldOverAStoredFilterAsksFirst) {
  ImportChart(kStaff);
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    XPtr<IDMAP> map(new IDMAP);
    CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
    manager.SetQuietMode(true);
    std::vector<std::string> asked;
    CMessageBoxScript answers([&](const MessageBoxRequest& box) {
      asked.push_back(Narrow(box.text));
      return answer;
    });
    LONG stored = -1;
    std::string shown;
    RunSourcePage(manager, [&](CRefreshPropsSourcePage& page, CPropertySheet&) {
      CImportManager* import = manager.GetCustomImport().GetImportManager();
      const std::vector<BYTE> correction(12, 1);
      import->PutParamBinary(1146, 12, correction.data(), -1);
      EXPECT_TRUE(Choose(page, CRefreshPropsSourcePage::IDC_POSITION, "name"));
      stored = import->GetParamLong(1016, -1);
      shown = Chosen(page, CRefreshPropsSourcePage::IDC_POSITION);
      EXPECT_EQ(manager.GetCustomImport().HasDataFilter(), answer == IDNO);
    }, IDCANCEL);
    EXPECT_EQ(asked, std::vector<std::string>{"Changing the reporting relationship will remove all filtering.  Are you sure you want to do this?"});
    EXPECT_EQ(shown, answer == IDNO ? "id" : "name");
    EXPECT_EQ(stored, FieldIdNamed(manager.GetSourceProject(), answer == IDNO ? "id" : "name"));
  }
}

// The whole sheet: Source, Options and a Consolidation tab that cannot be chosen; OK stores an
// unticked field's refresh flag, Cancel stores nothing.
TEST_F(ReimportTest, RefreshPropertiesShowTheirPagesAndOnlyOkStoresTheChoices) {
  ImportChart(kStaff);
  const LONG dept = FieldIdNamed(chart.get(), "dept");
  for (const int end : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(end);
    std::vector<std::string> tabs;
    bool consolidation = true;
    WhenShown("Refresh Properties", [&](CWnd& window) {
      auto& sheet = dynamic_cast<CPropertySheet&>(window);
      CTabCtrlEx* tabControl = nullptr;
      for (QWidget* child : window.GetSafeHwnd()->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<CTabCtrlEx*>(CWnd::FromHandle(child))) tabControl = found;
      EXPECT_NE(tabControl, nullptr);
      for (int tab = 0; tabControl && tab < tabControl->GetItemCount(); ++tab) tabs.push_back(Narrow(tabControl->GetItemText(tab)));
      consolidation = !tabControl || tabControl->IsTabEnabled(2) || !tabControl->SelectTabNotifying(1) || sheet.GetActiveIndex() != 1;
      CWnd& source = *sheet.GetPage(0);
      CListCtrl list(Widget(source, CRefreshPropsSourcePage::IDC_FIELDS));
      for (int row = 0; row < list.GetItemCount(); ++row)
        if (Narrow(list.GetItemText(row, 0)) == "dept") list.SetCheck(row, FALSE);
      sheet.SendMessage(WM_COMMAND, end, 0);
    });
    EXPECT_EQ(DoXRefreshProperties(db.get(), chart.get()), end == IDOK);
    EXPECT_EQ(tabs, (std::vector<std::string>{"Source", "Options", "Consolidation"}));
    EXPECT_FALSE(consolidation) << "the Consolidation tab is disabled, the Options page can be chosen";
    XPtr<IDMAP> map(new IDMAP);
    CRefreshPropsMgr reread(chart.get(), db.get(), map.get());
    reread.LoadFieldMapping();
    const auto stored = reread.GetStoredMapping().find(dept);
    ASSERT_NE(stored, reread.GetStoredMapping().end());
    EXPECT_EQ(stored->second.refresh, end == IDOK ? 0 : 1);
  }
}

TEST_F(ReimportTest, TheThreadFormReadsOnAWorkerBehindAnInvisibleDialog) {
  ImportChart(kStaff);
  XPtr<IDMAP> map(new IDMAP);
  CTestRefreshMgr manager(chart.get(), db.get(), map.get());
  manager.SetQuietMode(true);
  ASSERT_TRUE(manager.ReimportForRefreshPropsInThread(nullptr));
  ASSERT_NE(manager.GetSourceProject(), nullptr);
  EXPECT_EQ(Values(manager.GetSourceProject(), "name"), (std::vector<std::string>{"Ada", "Bob", "Cy"}));
  EXPECT_EQ(map->entries.size(), 3u) << "name, id and dept matched";

}

TEST_F(ReimportTest, TheReplaysFilterAndSetUpAreTestedAndSavedByTheirStoredSizes) {
  ImportChart(kStaff);
  XPtr<IDMAP> map(new IDMAP);
  CTestRefreshMgr manager(chart.get(), db.get(), map.get());
  manager.SetQuietMode(true);
  ASSERT_EQ(manager.ReadDataSource(true, false, true, false, nullptr), CRefreshPropsMgr::kRead);
  CCustomImport& replay = manager.GetCustomImport();
  CImportManager* import = replay.GetImportManager();
  const struct {
    int pid;
    size_t bytes;
    bool filter, mapper, sort;
  } cases[] = {
      {1146, 11, false, false, false}, {1146, 12, true, false, false}, {1211, 7, false, false, false},
      {1211, 8, true, false, false},   {1153, 12, false, true, false}, {1218, 1, false, false, true},
  };
  for (const auto& c : cases) {
    for (const int pid : {1146, 1153, 1211, 1218}) import->RemovePid(pid, -1);
    const std::vector<BYTE> block(c.bytes, 1);
    import->PutParamBinary(c.pid, static_cast<LONG>(block.size()), block.data(), -1);
    EXPECT_EQ(replay.HasDataFilter(), c.filter) << c.pid << "/" << c.bytes;
    EXPECT_EQ(replay.HasMapperChanges(), c.mapper) << c.pid << "/" << c.bytes;
    EXPECT_EQ(replay.HasSortData(), c.sort) << c.pid << "/" << c.bytes;
  }
  EXPECT_EQ(Narrow(replay.GetSourceName()), source.string());
  EXPECT_TRUE(replay.IsFilterModifiableInProject(chart.get()));

  // A shortcut whose source differs only in letter case is not written.
  ShortcutsRecord shortcut;
  shortcut.m_Title = u"Staff";
  shortcut.m_InputSourceName = FromUtf8(source.string());
  shortcut.m_InputSourceName.MakeUpper();
  shortcut.m_Adapter = u"Zentara tab-Adapter";
  ASSERT_TRUE(db->AddShortcut(shortcut));
  replay.SaveSetup(shortcut.m_ID);
  ShortcutsRecord read;
  ASSERT_TRUE(db->GetShortcutRecord(read, shortcut.m_ID));
  EXPECT_EQ(read.m_InputSourceName, shortcut.m_InputSourceName);
  CString other = FromUtf8((folder / "other.tab").string());
  read.m_InputSourceName = other;
  db->UpdateRecord(read, CDbCondition());
  replay.SaveSetup(shortcut.m_ID);
  ASSERT_TRUE(db->GetShortcutRecord(read, shortcut.m_ID));
  EXPECT_EQ(Narrow(read.m_InputSourceName), source.string()) << "the run's source replaces another";
  replay.SaveSetup(shortcut.m_ID + 100);  // no such shortcut: nothing happens
}

TEST_F(ReimportTest, ANewSourceForASetUpTheChartCarriesIsChosenInTheOpenDialog) {
  ImportChart(kStaff);
  XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
  ASSERT_FALSE(manager.IsSetupInDatabase());
  const std::string chosen = (folder / "new.tab").string();
  std::ofstream(chosen) << "name\tid\treportsto\n";
  CString path;
  {
    CSaveDialogAnswer answer(chosen);
    ASSERT_TRUE(manager.SelectNewSource(path));
    EXPECT_EQ(answer.title, "Select Data Source");
  }
  EXPECT_EQ(Narrow(path), chosen);
  {
    CSaveDialogAnswer cancel("");
    EXPECT_FALSE(manager.SelectNewSource(path));
  }
  EXPECT_EQ(Narrow(path), chosen) << "Cancel keeps the path";
  XPtr<XProject> plain;
  XCreateProject(&plain, &host, false, nullptr);
  EXPECT_FALSE(manager.GetCustomImport().SelectNewSourceInProject(plain.get(), path)) << "a chart no import made";
}

TEST_F(ReimportTest, TheStoredMappingLoadsOnlyFromABlockItCanRead) {
  ImportChart(kStaff);
  const LONG dept = FieldIds(chart.get())["dept"];
  const auto block = [](uint32_t version, const std::vector<BYTE>& name, bool wide) {
    CByteWriter out;
    out.U32((version << 16) | 1);
    out.I32(0);  // the chart field, set below
    out.I32(7);
    out.I32(1);
    out.I32(static_cast<int32_t>(name.size()));
    for (const BYTE c : name) wide ? out.U16(c) : out.U8(c);
    return out.Data();
  };
  const struct {
    const char* what;
    LONG index;
    uint32_t version;
    bool wide;
    bool loads;
  } cases[] = {
      {"version 1", 8, 1, true, true},
      {"version 2", 8, 2, true, false},
      {"the old form alone", 0, 0, false, true},
  };
  for (const auto& c : cases) {
    chart->RemoveParameter(1204, 0);
    chart->RemoveParameter(1204, 8);
    std::vector<BYTE> bytes = block(c.version, {'D', 0xE9, 'p'}, c.wide);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<BYTE>(dept >> (8 * i));
    XVariant value;
    value.SetBytes(static_cast<DWORD>(bytes.size()), bytes.data());
    SetEntry(c.index, value);
    XPtr<IDMAP> map(new IDMAP);
    CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
    manager.LoadFieldMapping();
    ASSERT_EQ(manager.GetStoredMapping().size(), c.loads ? 1u : 0u) << c.what;
    if (c.loads) EXPECT_EQ(manager.GetStoredMapping().at(dept).sourceName, CString(u"D\u00e9p")) << c.what;
  }
  // The next save writes the current form and leaves the old one alone.
  XVariant old;
  ASSERT_TRUE(chart->GetParameterValue(1204, 0, old));
  XPtr<IDMAP> map(new IDMAP);
  map->entries[dept] = {dept, true};
  CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
  manager.SetSourceProject(chart.get());
  manager.SaveFieldMapping();
  XVariant current, oldAfter;
  ASSERT_TRUE(chart->GetParameterValue(1204, 8, current));
  EXPECT_EQ(current.GetBytes()[2], 1) << "version 1";
  ASSERT_TRUE(chart->GetParameterValue(1204, 0, oldAfter));
  EXPECT_EQ(oldAfter, old);
}

// A chart with hand-made fields, matched against a source with others.
struct MatchFieldsTest : ImportFixture {
  XPtr<XProject> chartProject, sourceProject;

  LONG Field(XProject* in, const WCHAR* name, int32_t schema) {
    XPtr<XChFieldDef> field;
    in->CreateFieldDef(&field, -1);
    in->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle*>(property.get())->schema = static_cast<EFieldSchema>(schema);
    property->SetMembers(CFieldDefStyle::M_SCHEMA);
    in->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
};

TEST_F(MatchFieldsTest, AStoredMappingWinsOverANameAndANameOverAnId) {
  struct Column {
    const WCHAR* name;
    int32_t schema;
  };
  const struct {
    const char* what;
    std::vector<Column> chart;
    std::vector<Column> source;
    std::map<int, std::string> stored;  // chart field by place: stored source name
    std::map<int, int> expected;         // chart field by place: source field by place
    int messages;
  } cases[] = {
      // Other takes the free Department by its id, which is news against a stored mapping.
      {"stored before name", {{u"Department", 1}, {u"Other", 1}}, {{u"Dept", 1}, {u"Department", 1}}, {{0, "Dept"}}, {{0, 0}, {1, 1}}, 1},
      {"name then id", {{u"Name", 1}, {u"Code", 1}}, {{u"name", 1}, {u"Ident", 1}}, {}, {{0, 0}, {1, 1}}, 0},
      {"types that do not fit", {{u"Salary", 3}}, {{u"salary", 6}}, {}, {}, 0},
      {"the later of two names", {{u"Name", 1}}, {{u"Name", 1}, {u"NAME", 1}}, {}, {{0, 1}}, 0},
      {"a stored name gone", {{u"Dept", 1}, {u"Code", 1}}, {{u"Dept2", 1}, {u"code", 1}}, {{0, "Dept"}}, {{0, 0}, {1, 1}}, 2},
  };
  for (const auto& c : cases) {
    XCreateProject(&chartProject, &host, false, nullptr);
    XCreateProject(&sourceProject, &host, false, nullptr);
    std::vector<LONG> chartIds, sourceIds;
    for (const Column& column : c.chart) chartIds.push_back(Field(chartProject.get(), column.name, column.schema));
    for (const Column& column : c.source) sourceIds.push_back(Field(sourceProject.get(), column.name, column.schema));
    std::vector<TFieldMapEntry> stored;
    for (const auto& [place, name] : c.stored) stored.push_back({FromUtf8(name), chartIds[place], 99, 1});
    if (!stored.empty()) {
      const std::vector<BYTE> block = WriteFieldMapping(stored);
      XVariant value;
      value.SetBytes(static_cast<DWORD>(block.size()), block.data());
      chartProject->SetParameterValue(1204, 8, value);
    }
    XPtr<IDMAP> map(new IDMAP);
    CRefreshPropsBase matcher(chartProject.get(), map.get());
    matcher.SetSourceProject(sourceProject.get());
    matcher.LoadFieldMapping();
    CImportErrors<IImportRefreshErrorsHandler> handler;
    matcher.MatchFields(&handler);
    std::map<LONG, LONG> expected, got;
    for (const auto& [chartPlace, sourcePlace] : c.expected) expected[chartIds[chartPlace]] = sourceIds[sourcePlace];
    for (const auto& [chartId, target] : map->entries) got[chartId] = target.first;
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(static_cast<int>(handler.Kind1().size()), c.messages) << c.what;
    EXPECT_TRUE(handler.Kind0().empty());
  }
}

TEST(ImportErrorsTest, OnlyKindsOneAndZeroAreKept) {
  CImportErrors<IImportRefreshErrorsHandler> handler;
  handler.AddMessage(u"a", 1);
  handler.AddMessage(u"b", 0);
  handler.AddMessage(u"c", 5);
  EXPECT_EQ(handler.Kind1().size(), 1u);
  EXPECT_EQ(handler.Kind0().size(), 1u);
}

TEST_F(ReimportTest, AMissingSourceOrNoSourceInformationReimportsNothing) {
  ImportChart(kStaff);
  fs::remove(source);
  const struct {
    bool interactive;
    size_t boxes;
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto& c : cases) {
    boxes.clear();
    IRfImportResult* result = nullptr;
    EXPECT_EQ(DoXReimport(db.get(), chart.get(), &result, c.interactive), kNotReimported);
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(boxes.size(), c.boxes) << c.interactive;
    if (c.boxes)
      EXPECT_EQ(boxes[0], "The souce file \"" + source.string() +
                              "\" can not be found.  The source file can not be moved or renamed after importing.");
  }
  XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr manager(chart.get(), db.get(), map.get());
  EXPECT_FALSE(manager.ReimportShort(nullptr));
  EXPECT_EQ(manager.GetSourceProject(), nullptr) << "nothing was read";

  StampHierarchies(chart.get(), {});
  boxes.clear();
  IRfImportResult* result = nullptr;
  EXPECT_EQ(DoXReimport(db.get(), chart.get(), &result, true), kNotReimported);
  EXPECT_TRUE(boxes.empty()) << "a chart without source information says nothing";
}

}  // namespace

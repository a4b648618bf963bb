// A whole import through the wizard's pages, as a user walks it: the source's page, the data
// settings, the hierarchy check and the chart output, then Finish gives the chart.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/XChartTree.h"
#include "WizardPageFixture.h"
#include "WizardWalker.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "wizard/CDMChartOutput.h"

namespace {

struct ImportWizardWalkTest : ImportFixture {
  void SetUp() override {
    ImportFixture::SetUp();
    setenv("ZT_TEST_ADAPTER", "1", 1);
    CImportManager::LoadAdaptersInfo(true);
  }
  void TearDown() override {
    unsetenv("ZT_TEST_ADAPTER");
    CImportManager::LoadAdaptersInfo(true);
    ImportFixture::TearDown();
  }
};

// The boxes under the chart's root box, however deep.
int BoxesBelow(XChPosition* box) {
  int count = 0;
  XPtr<XIterator> children;
  box->EnumChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);)
    if (auto* child = dynamic_cast<XChPosition*>(item.get())) count += 1 + BoxesBelow(child);
  return count;
}

// An application whose profile keeps the sheet's placement.
class CPlacementApp : public CZentaraBaseApp {
public:
  BOOL ProcessShellCommand(CCommandLineInfo&) override { return TRUE; }
};

const std::vector<std::string> kPageTitles{"Import", "Import Wizard - Data Settings", "Import Wizard - Verify Hierarchy",
                                           "Chart Output"};

TEST_F(ImportWizardWalkTest, NextThroughEveryPageAndFinishGiveTheChartOfTheSource) {
  const std::filesystem::path source = folder / "staff.tab";
  std::ofstream(source) << WizardPageFixture::StaffSource();
  CInteractiveRun interactive;
  CWizardWalker walker;
  XPtr<XProject> imported;
  imported.Attach(TryToImport(nullptr, FromUtf8(source.string()), db.get(), nullptr, nullptr));
  ASSERT_TRUE(imported);
  EXPECT_EQ(walker.titles, kPageTitles);
  XPtr<XIterator> scenarios, charts;
  imported->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first, chart;
  ASSERT_TRUE(scenarios && scenarios->GetNext(&first));
  dynamic_cast<XChScenario*>(first.get())->EnumCharts(&charts);
  ASSERT_TRUE(charts && charts->GetNext(&chart));
  EXPECT_EQ(BoxesBelow(dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()), 40);
  EXPECT_FALSE(std::filesystem::exists(folder / "staff.ztx")) << "a new chart is saved by the user";
}

TEST_F(ImportWizardWalkTest, TheHierarchyPageWidensOnlyASheetThatWasNeverPlaced) {
  const std::filesystem::path source = folder / "staff.tab";
  std::ofstream(source) << WizardPageFixture::StaffSource();
  CTempRegistry registry;
  CPlacementApp app;
  CInteractiveRun interactive;
  // The first run leaves its placement for the second.
  for (const int widened : {1, 0}) {
    SCOPED_TRACE(widened);
    CWizardWalker walker;
    std::vector<int> widths;
    walker.onPage = [&](CPropertySheet& sheet, int) {
      CRect place;
      sheet.GetWindowRect(&place);
      widths.push_back(place.Width());
    };
    XPtr<XProject> imported;
    imported.Attach(TryToImport(nullptr, FromUtf8(source.string()), db.get(), nullptr, nullptr));
    ASSERT_EQ(widths.size(), kPageTitles.size());
    EXPECT_EQ(widths[2] - widths[1], widened);
  }
}

TEST_F(ImportWizardWalkTest, FinishOnTheOutputPageOfAnImportRunSavesTheChartBesideItsSource) {
  const std::filesystem::path source = folder / "staff.tab";
  std::ofstream(source) << WizardPageFixture::StaffSource();
  CImportManager manager(db.get());
  CIPInfo run;
  run.m_strInputSource = FromUtf8(source.string());
  run.m_strAdapterDLL = FindAdapterForFile(run.m_strInputSource.GetString())->m_strPath;
  run.m_nRunMode = ERunMode(2);
  manager.SetIPInfo(run);
  ASSERT_TRUE(manager.Create(project.get(), nullptr, false, true, true));
  CInteractiveRun interactive;
  CWizardWalker walker;
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &manager, nullptr, 0, 0, false), ID_WIZFINISH);
  EXPECT_EQ(walker.titles, kPageTitles);
  EXPECT_TRUE(std::filesystem::exists(folder / "staff.ztx"));
  EXPECT_TRUE(StampedHierarchy(project.get(), nullptr)) << "a chart is refreshable by default";
  // The deep chart offers sub-charts; an answer other than Yes keeps it whole.
  EXPECT_EQ(boxes, std::vector<std::string>{"Do you want to sub-chart?"});
}

TEST_F(ImportWizardWalkTest, TheOutputPagesShortcutKeepsTheImportAndItsRefreshOptionTheStamp) {
  const std::filesystem::path source = folder / "staff.tab";
  std::ofstream(source) << WizardPageFixture::StaffSource();
  CImportManager manager(db.get());
  CIPInfo run;
  run.m_strInputSource = FromUtf8(source.string());
  run.m_strAdapterDLL = FindAdapterForFile(run.m_strInputSource.GetString())->m_strPath;
  run.m_nRunMode = ERunMode(2);
  manager.SetIPInfo(run);
  ASSERT_TRUE(manager.Create(project.get(), nullptr, false, true, true));
  CInteractiveRun interactive;
  CWizardWalker walker;
  walker.beforeFinish = [](CPropertySheet& sheet) {
    CWnd& page = *sheet.GetActivePage();
    Click(page, CDMChartOutput::IDC_SAVE_AS_SHORTCUT);
    Type(page, CDMChartOutput::IDC_SHORTCUT_NAME, "weekly staff");
    Click(page, CDMChartOutput::IDC_REFRESH_OPTION);
  };
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &manager, nullptr, 0, 0, false), ID_WIZFINISH);
  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, EIPTarget(0));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
  EXPECT_EQ(Narrow(shortcut.m_Title), "weekly staff");
  EXPECT_EQ(Narrow(shortcut.m_OutputSourceName), (folder / "staff.ztx").string());
  EXPECT_EQ(Narrow(shortcut.m_Adapter), Narrow(manager.GetAdapterName()));
  EXPECT_GT(shortcut.m_TemplateID, 0) << "the run's settings are kept with it";
  EXPECT_FALSE(StampedHierarchy(project.get(), nullptr)) << "the chart cannot be refreshed";
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ImportWizardWalkTest, CancelOnAnyPageLeavesNoChartAndNoSettings) {
  const std::filesystem::path source = folder / "staff.tab", settings = folder / "settings.sqlite";
  std::ofstream(source) << WizardPageFixture::StaffSource();
  for (int page = 0; page < int(kPageTitles.size()); ++page) {
    SCOPED_TRACE(kPageTitles[size_t(page)]);
    const std::string before = FileBytes(settings);
    XPtr<XProject> target;
    XPtr<XChScenario> scenarioOfTarget;
    XCreateProject(&target, &host, false, nullptr);
    target->CreateNamedScenario(&scenarioOfTarget, u"", false);
    CImportManager manager(db.get());
    CIPInfo run;
    run.m_strInputSource = FromUtf8(source.string());
    run.m_strAdapterDLL = FindAdapterForFile(run.m_strInputSource.GetString())->m_strPath;
    run.m_nRunMode = ERunMode(2);
    manager.SetIPInfo(run);
    ASSERT_TRUE(manager.Create(target.get(), nullptr, false, true, true));
    CInteractiveRun interactive;
    CWizardWalker walker;
    walker.cancelOn = page;
    EXPECT_EQ(DoXImportWizard(db.get(), target.get(), &manager, nullptr, 0, 0, false), 2);
    EXPECT_EQ(walker.titles.size(), size_t(page + 1));
    EXPECT_FALSE(std::filesystem::exists(folder / "staff.ztx"));
    EXPECT_EQ(FileBytes(settings), before) << "the settings database is as it was";
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace

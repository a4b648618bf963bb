// The import wizard over steps with pages: a replay that stops shows the stopping step's page,
// unless the run is quiet or nobody would see it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZT5Wizard/NewChartWizard.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiMode.h"
#include "wizard/CProgressDlg.h"
#include "wizard/CXImportWizard.h"

namespace fs = std::filesystem;

namespace {

constexpr DLGTEMPLATE kPagedStep{0, nullptr, WS_CHILD | DS_CONTROL, 200, 90, u"MS Shell Dlg", 8, nullptr, 0};

// A step with a page that fails its Execute when told.
class CPagedStep : public CWizardAction {
public:
  CPagedStep(CWizardManager* manager, bool fails) : CWizardAction(manager), m_fails(fails) {}
  bool Execute() override { return !m_fails; }
  CXWizardPage* CreatePage() override { return new CXWizardPage(kPagedStep); }

private:
  bool m_fails;
};

// The program's interactive mode for one test; the test application runs in batch mode.
struct CInteractive {
  CInteractive() { AfxSetUiMode(EUiMode::Interactive); }
  ~CInteractive() { AfxSetUiMode(EUiMode::Batch); }
};

struct ImportWizardTest : ImportManagerFixture {
  // Four paged steps, the last failing when asked; a run without pages.
  void Steps(bool lastFails) {
    for (int i = 0; i < 4; ++i) manager->GetActionList()->AddTail(new CPagedStep(manager.get(), lastFails && i == 3));
    CIPInfo info;
    info.m_nRunMode = kRunSilent;
    manager->SetIPInfo(info);
  }
};

TEST_F(ImportWizardTest, AReplayThatStopsShowsTheStoppingPageUnlessNobodyWouldSeeIt) {
  Steps(true);
  const struct {
    const char* name;
    bool interactive, quiet;
    int shown;  // the page the wizard showed, -1 for none
  } cases[] = {{"interactive", true, false, 3}, {"quiet", true, true, -1}, {"batch", false, false, -1}};
  for (const auto& run : cases) {
    SCOPED_TRACE(run.name);
    manager->SetCurrentAction(nullptr);
    std::unique_ptr<CInteractive> mode = run.interactive ? std::make_unique<CInteractive>() : nullptr;
    int shown = -1;
    QTimer::singleShot(0, [&] {
      if (auto* sheet = manager->GetWizardPropSheet(); sheet && sheet->IsWindowVisible()) {
        shown = sheet->GetActiveIndex();
        EXPECT_EQ(sheet->GetWindowText(), CString(u"Import"));
        sheet->EndDialog(IDCANCEL);
      }
    });
    EXPECT_EQ(DoXImportWizard(db.get(), project.get(), manager.get(), nullptr, 0, 0, run.quiet), 2);
    QApplication::processEvents();
    EXPECT_EQ(shown, run.shown);
  }
}

TEST_F(ImportWizardTest, AWholeReplayNeedsNoPagesAndAWizardEndsWithFinish) {
  Steps(false);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), manager.get(), nullptr, 0, 0, false), 1);
  CIPInfo info;
  info.m_nRunMode = kRunWizard;
  manager->SetIPInfo(info);
  manager->SetCurrentAction(nullptr);
  CInteractive interactive;
  QTimer::singleShot(0, [&] {
    if (auto* sheet = manager->GetWizardPropSheet()) sheet->GotoFinish();
  });
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), manager.get(), nullptr, 0, 0, false), 12325);
  EXPECT_EQ(manager->GetWizardPropSheet(), nullptr) << "the sheet is gone with the run";
}

// The test adapters A and B both read ".tab"; B is found after A.
TEST_F(ImportWizardTest, AFileFindsTheLastAdapterOfItsExtension) {
  setenv("ZT_TEST_ADAPTER", "1", 1);
  CImportManager::LoadAdaptersInfo(true);
  fs::create_directories(folder / "data.old");
  std::ofstream(folder / "data.old" / "file") << "name\n";
  fs::create_directories(folder / "staff.tab");
  const struct {
    std::string path;
    const char* adapter;  // null for none
  } cases[] = {{(folder / "STAFF.TAB").string(), "Zentara tab-Adapter B"},
               {(folder / "staff.Tab").string(), "Zentara tab-Adapter B"},
               {(folder / "data.old" / "file").string(), nullptr},
               {(folder / "staff.tab").string(), nullptr},
               {(folder / "staff.").string(), nullptr}};
  for (const auto& row : cases) {
    CAdapterInfoEx* adapter = FindAdapterForFile(FromUtf8(row.path));
    EXPECT_EQ(adapter ? Narrow(adapter->m_strName) : std::string("none"), row.adapter ? row.adapter : "none") << row.path;
  }
  EXPECT_EQ(TryToImport(nullptr, FromUtf8((folder / "data.old" / "file").string()), db.get(), nullptr, nullptr), nullptr);
  // A batch run would show the wizard to nobody: no project.
  std::ofstream(folder / "people.tab") << "name\tmanager\nAnn\t\n";
  EXPECT_EQ(TryToImport(nullptr, FromUtf8((folder / "people.tab").string()), db.get(), nullptr, nullptr), nullptr);
  unsetenv("ZT_TEST_ADAPTER");
  CImportManager::LoadAdaptersInfo(true);
}

TEST(WizardResourcesTest, TheWizardsDialogsAndPicturesComeFromItsResourceModule) {
  const HINSTANCE module = getZT5WizardResHinstance();
  ASSERT_TRUE(module);
  EXPECT_TRUE(FindResource(module, MAKEINTRESOURCE(CProgressDlg::IDD), RT_DIALOG));
  EXPECT_TRUE(FindResource(module, MAKEINTRESOURCE(4260), RT_ICON)) << "the hierarchy tree's picture";
}

TEST_F(ImportWizardTest, WhatCannotBeShownOrBuiltHereSaysSoOrShowsNothing) {
  // A batch run shows no source dialog: nothing is chosen.
  EXPECT_EQ(SelectImportSource(manager.get(), nullptr), 0);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), nullptr, nullptr, 0, 0, false), -1);
  EXPECT_EQ(DoNewChartWizard(false, db.get(), nullptr, nullptr), nullptr);
  EXPECT_TRUE(boxes.empty());
  // Oracle has no wizard without its client, which this machine lacks, and the manager says so.
  boxes.clear();
  CString folderChosen = u"old";
  EXPECT_EQ(DoXConnectionWizard(manager.get(), kSourceOracle, u"staff", folderChosen), -1);
  EXPECT_TRUE(folderChosen.IsEmpty());
  EXPECT_EQ(boxes, std::vector<std::string>{"Your Oracle client software is inaccessible.\nPlease insure your Oracle client is "
                                            "installed properly and try again."});
  // SAP HR has a sheet of its own; cancelled, it chose no folder.
  std::string sapCaption;
  QTimer::singleShot(0, [&] {
    CWnd* sap = CWnd::FromHandle(QApplication::activeModalWidget());
    if (!sap) return;
    sapCaption = ToUtf8(sap->GetWindowText().str());
    sap->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  folderChosen = u"old";
  EXPECT_EQ(DoXConnectionWizard(manager.get(), kSourceSapHr, u"", folderChosen), IDCANCEL);
  EXPECT_EQ(sapCaption, "SAP(HR-OCI) Wizard");
  EXPECT_TRUE(folderChosen.IsEmpty());
  const CStatisticInfo& said = manager->GetStatisticInfo();
  ASSERT_GT(said.GetSize(), 0);
  EXPECT_EQ(Narrow(said.GetAt(said.GetSize() - 1).text).rfind("Your Oracle client software is inaccessible.", 0), 0u);
}

}  // namespace

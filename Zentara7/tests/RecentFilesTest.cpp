// The recent-file list of the application: its size follows "RecentListCount" at once, and a file
// that no longer opens leaves the list and the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "app/RecentFiles.h"
#include "app/ZTOptions.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"

namespace {

namespace fs = std::filesystem;

// The application object's share of the list, as the program's application object forwards it.
class CRecentApp : public CZentaraBaseApp, public CZTOptions {
public:
  CRecentApp() {
    m_pszAppName = m_pszProfileName = u"Zentara 7";
    SetRegistryKey(u"Velmora");
    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, u"Recent File");
  }
  // Opens only files that exist.
  CDocument* OpenDocumentFile(LPCWSTR path) override {
    CDocument* document = fs::exists(ToUtf8(path)) ? &m_document : nullptr;
    m_keeper.AfterOpen(path, document);
    return document;
  }
  void AddToRecentFileList(LPCWSTR path) override { m_keeper.Add(path); }
  void OnRecentListCountChanged() override { m_keeper.Rebuild(m_nRecentListCount, &m_menu); }
  // The menu's update pass over the recent-file items.
  void UpdateMenu() {
    CCmdUI ui;
    ui.m_pMenu = &m_menu;
    ui.m_nID = ID_FILE_MRU_FILE1;
    if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(&ui);
  }
  std::vector<UINT> MenuIds() const {
    std::vector<UINT> ids;
    for (int i = 0; i < m_menu.GetMenuItemCount(); ++i) ids.push_back(m_menu.GetMenuItemID(i));
    return ids;
  }

  CRecentFileKeeper m_keeper{*this};
  CMenu m_menu;
  CDocument m_document;
};

class RecentFilesTest : public ::testing::Test {
protected:
  RecentFilesTest() : m_folder(m_registry.Folder() / "files") { fs::create_directories(m_folder); }
  CString File(const std::string& name, bool create = true) {
    if (create) std::ofstream(m_folder / name) << "chart";
    return FromUtf8((m_folder / name).string());
  }

  CTempRegistry m_registry;
  fs::path m_folder;
};

TEST_F(RecentFilesTest, ASmallerCountLeavesTheFirstEntriesAndTakesTheOtherItemsAtOnce) {
  CRecentApp app;
  app.m_nRecentListCount = 9;
  app.OnRecentListCountChanged();
  for (int i = 1; i <= 9; ++i) app.AddToRecentFileList(File("f" + std::to_string(i) + ".ztx"));
  app.UpdateMenu();
  ASSERT_EQ(app.MenuIds().size(), 9u);
  app.SetRecentListCount(2);
  EXPECT_EQ(app.MenuIds(), std::vector<UINT>{ID_FILE_MRU_FILE1});
  ASSERT_EQ(app.m_pRecentFileList->GetSize(), 2);
  EXPECT_EQ((*app.m_pRecentFileList)[0], File("f9.ztx", false));
  EXPECT_EQ((*app.m_pRecentFileList)[1], File("f8.ztx", false));
  app.UpdateMenu();
  EXPECT_EQ(app.MenuIds(), (std::vector<UINT>{ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 1}));
  // The stored count follows, and no list at all for a count of 0.
  EXPECT_EQ(app.GetProfileInt(CZTOptions::kSection, u"RecentListCount", 0), 2u);
  app.SetRecentListCount(0);
  EXPECT_EQ(app.m_pRecentFileList, nullptr);
}

TEST_F(RecentFilesTest, AFileThatNoLongerOpensLeavesTheListAndTheStore) {
  CRecentApp app;
  app.m_nRecentListCount = 4;
  app.OnRecentListCountChanged();
  const CString kept = File("kept.ztx"), gone = File("gone.ztx"), other = File("Case.ztx", false);
  app.AddToRecentFileList(other);
  app.AddToRecentFileList(kept);
  app.AddToRecentFileList(gone);
  fs::remove(ToUtf8(gone.str()));
  EXPECT_EQ(app.m_keeper.OpenEntry(0), nullptr);
  EXPECT_EQ((*app.m_pRecentFileList)[0], kept);
  EXPECT_EQ(app.GetProfileString(CRecentFileKeeper::kSection, u"File1"), kept);
  EXPECT_EQ(app.GetProfileString(CRecentFileKeeper::kSection, u"File3", u"none"), CString(u"none"));
  EXPECT_EQ(app.m_keeper.OpenEntry(0), &app.m_document);
  // Opening through "Open": a missing file's entry goes, one of another letter case stays.
  EXPECT_EQ(app.OpenDocumentFile(File("case.ztx", false)), nullptr);
  EXPECT_EQ((*app.m_pRecentFileList)[1], other);
  EXPECT_EQ(app.OpenDocumentFile(other), nullptr);
  EXPECT_TRUE((*app.m_pRecentFileList)[1].IsEmpty());
  EXPECT_EQ(app.GetProfileString(CRecentFileKeeper::kSection, u"File2", u"none"), CString(u"none"));
  // Another instance's change is read again.
  app.WriteProfileString(CRecentFileKeeper::kSection, u"File2", gone);
  app.m_keeper.Reread();
  EXPECT_EQ((*app.m_pRecentFileList)[1], gone);
}

TEST_F(RecentFilesTest, TheMachinePolicyAgainstARecentListLeavesNone) {
  for (const char* value : {"", "00000000", "00000001"}) {
    std::ofstream(m_registry.Folder() / "machine.reg", std::ios::trunc)
        << "Zentara7 Registry 1\n[\"Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Policies\\\\Explorer\"]\n"
        << (*value ? std::string("\"NoRecentDocsHistory\"=dword:") + value + "\n" : std::string()) << "; end\n";
    CRecentApp app;
    app.m_nRecentListCount = 4;
    app.OnRecentListCountChanged();
    EXPECT_EQ(app.m_pRecentFileList == nullptr, std::string(value) == "00000001") << value;
  }
}

}  // namespace

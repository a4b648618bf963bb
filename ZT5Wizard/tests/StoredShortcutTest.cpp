// What the refresh settings ask of a stored import shortcut: whether its data filter can change,
// and a new source file chosen for it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "ImportFixture.h"
#include "SaveDialogAnswer.h"
#include "ZTDatabase/ZTRecords.h"
#include "import/refresh/CCustomImport.h"

namespace {

struct StoredShortcutTest : ImportFixture {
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
  int Shortcut(const CString& adapter) {
    ShortcutsRecord shortcut;
    shortcut.m_Title = u"Staff";
    shortcut.m_InputSourceName = FromUtf8((folder / "staff.tab").string());
    shortcut.m_Adapter = adapter;
    EXPECT_TRUE(db->AddShortcut(shortcut));
    return int(shortcut.m_ID);
  }
};

TEST_F(StoredShortcutTest, OnlyAShortcutWithItsAdapterAtHandCanChangeItsSource) {
  CCustomImport replay(db.get());
  const int known = Shortcut(u"Zentara tab-Adapter"), unknown = Shortcut(u"Zentara punched-card Adapter");
  EXPECT_TRUE(replay.CanModifyDataFilter(known));
  EXPECT_FALSE(replay.CanModifyDataFilter(unknown));
  EXPECT_FALSE(replay.CanModifyDataFilter(known + unknown + 1)) << "no such shortcut";
  CString path;
  EXPECT_FALSE(replay.ChooseNewSource(unknown, path));

  const std::string chosen = (folder / "new.tab").string();
  std::ofstream(chosen) << "id\tname\n";
  CSaveDialogAnswer answer(chosen);
  ASSERT_TRUE(replay.ChooseNewSource(known, path));
  EXPECT_EQ(answer.title, "Select Data Source");
  EXPECT_EQ(Narrow(path), chosen);
}

}  // namespace

// The shortcut data of the scheduler's dialogs: chart-file information cached by path in any
// letter case, the refresh test over the chart's import record, box counts and file-type icons.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "DocumentFixture.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "res/MainResources.h"
#include "scheduler/TaskRecords.h"

namespace {

using doctest::DocumentTest;

class TaskRecordsTest : public DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The program icon comes from the program's resources.
    GetMainResources();
    m_database.reset(CreateZTDbMgr());
    m_database->SetMDBProvider();
    m_database->SetDataSource(File("settings.sqlite"));
    m_database->SetUser(u"tester");
    ASSERT_TRUE(m_database->Open());
    m_data.SetDatabase(m_database.get());
  }
  void TearDown() override {
    m_database.reset();
    DocumentTest::TearDown();
  }

  // A chart whose import record names the shortcut (-1: none), the time of the import, the data
  // source and the adapter.
  CString ImportedChart(const std::string& name, int32_t shortcut, double imported, const WCHAR* source,
                        const WCHAR* adapter) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    MakeRefreshable(project.get());
    std::vector<BYTE> info = MakeRefreshInfo(-1, imported, source, adapter);
    std::memcpy(info.data(), &shortcut, sizeof shortcut);
    StampHierarchies(project.get(), info);
    const CString path = File(name);
    EXPECT_EQ(XSaveProjectFile(project.get(), path, eflProject7, true), 0);
    return path;
  }

  std::unique_ptr<XZTDbMgr> m_database;
  ShortcutsListData m_data;
};

TEST_F(TaskRecordsTest, RefreshTestFollowsTheChartsImportRecord) {
  ShortcutsRecord shortcut;
  shortcut.m_Target = kRefreshableChart;
  shortcut.m_InputSourceName = u"staff.csv";
  ASSERT_TRUE(m_database->AddShortcut(shortcut));
  const struct {
    const char* what;
    CString path;
    int answer;
    const char* source;
  } cases[] = {
      {"no import record", Written("plain.ztx", eflProject7), 1, ""},
      {"no stored setup, a data source", ImportedChart("a.ztx", -1, 0, u"staff.csv", u"Text"), 0, "staff.csv"},
      {"no stored setup, collaboration", ImportedChart("b.ztx", -1, 0, u"", u"Collaboration"), 0, ""},
      {"no stored setup, no data source", ImportedChart("c.ztx", -1, 0, u"", u"Text"), 1, ""},
      {"the setup as it imported", ImportedChart("d.ztx", shortcut.m_ID, shortcut.m_Date.value, u"x", u"Text"), 0,
       "staff.csv"},
      {"the setup saved again since", ImportedChart("e.ztx", shortcut.m_ID, shortcut.m_Date.value - 1, u"x", u"Text"),
       1, ""},
      {"a setup that is gone", ImportedChart("f.ztx", shortcut.m_ID + 9, 0, u"x", u"Text"), 1, ""},
      {"no file", File("missing.ztx"), kInfoUnreadable, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_data.IsNotRefreshable(c.path), c.answer) << c.what;
    EXPECT_EQ(ToUtf8(m_data.GetDataSource(c.path).str()), c.source) << c.what;
  }
}

TEST_F(TaskRecordsTest, InformationIsReadOncePerPathInAnyLetterCase) {
  const CString path = Written("Chart.ztx", eflProject7);
  ProjectInfoEntry* first = nullptr;
  ProjectInfoEntry* again = nullptr;
  ASSERT_EQ(m_data.GetFileInfo(path, first), 0);
  // The file itself is gone by now: only the cache knows it.
  std::filesystem::remove(ToUtf8(path.str()));
  CString upper = path;
  upper.MakeUpper();
  ASSERT_EQ(m_data.GetFileInfo(upper, again), 0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(m_data.FormatBoxCount(path), FromUtf8(std::to_string(first->boxCount)));
  EXPECT_GE(first->boxCount, 0);
  EXPECT_EQ(m_data.FormatBoxCount(File("other.ztx")), u"");
}

TEST_F(TaskRecordsTest, ProtectedChartsCannotBeScheduled) {
  EXPECT_EQ(m_data.CanSchedule(Written("open.ztx", eflProject7)), 1);
  EXPECT_EQ(m_data.CanSchedule(Written("locked.ztx", eflProject7, u"secret")), 0);
  EXPECT_EQ(m_data.CanSchedule(File("missing.ztx")), kInfoUnreadable);
}

TEST_F(TaskRecordsTest, ImageListsStayInStep) {
  m_data.CreateImageLists();
  EXPECT_EQ(m_data.StatusImages().GetImageCount(), 7);
  EXPECT_EQ(m_data.SmallImages().GetImageCount(), 3);
  EXPECT_EQ(m_data.LargeImages().GetImageCount(), 3);
  EXPECT_EQ(m_data.GetIconIndex(u"zqxw"), 0);
  m_data.GetIconIndex(u"txt");
  m_data.GetIconIndex(u"TXT");
  EXPECT_EQ(m_data.SmallImages().GetImageCount(), m_data.LargeImages().GetImageCount());
  EXPECT_LE(m_data.SmallImages().GetImageCount(), 4);
}

TEST_F(TaskRecordsTest, RemovedShortcutsStayWhereTasksPointAtThem) {
  ShortcutsRecord record;
  record.m_ID = 5;
  ShortcutsRecord* kept = &m_data.Shortcuts().AddTail(record);
  XTask task;
  task.shortcut = kept;
  m_data.RemoveShortcut(kept);
  EXPECT_TRUE(m_data.Shortcuts().IsEmpty());
  ASSERT_EQ(m_data.Removed().GetCount(), 1u);
  EXPECT_EQ(&m_data.Removed().GetAt(0), task.shortcut);
  EXPECT_EQ(task.shortcut->m_ID, 5);
}

TEST(TaskPathsTest, FileAndFolderParts) {
  const struct {
    const char16_t* path;
    const char16_t* name;
    const char16_t* folder;
  } cases[] = {
      {u"/data/charts/q3.ztx", u"q3.ztx", u"/data/charts"},
      {u"C:\\charts\\q3.ztx", u"q3.ztx", u"C:\\charts"},
      {u"q3.ztx", u"q3.ztx", u"q3.ztx"},
      {u"/q3.ztx", u"q3.ztx", u"/q3.ztx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFileNamePart(c.path), c.name);
    EXPECT_EQ(GetFolderPart(c.path), c.folder);
  }
}

}  // namespace

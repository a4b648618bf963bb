#include <gtest/gtest.h>

#include <algorithm>

#include "DbTestFixture.h"
#include "platform/OleDate.h"

namespace {

// Each row gets a date one minute after the one before, unless the clock is held.
double g_now = 46000.0;
bool g_held = false;
double TestClock() { return g_held ? g_now : (g_now += 1.0 / 1440); }

class ListsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    g_held = false;
    SetOleDateClock(TestClock);
  }
  void TearDown() override {
    SetOleDateClock(nullptr);
    DbTest::TearDown();
  }
  // A recent import with a template of its own holding one value.
  void Import(XZTDbMgr& manager, const CString& title, short target, const CString& style = u"") {
    CDbPidMgrExt holder(&manager);
    holder.SetAdapterName(u"Text");
    holder.PutParamStringW(1018, title, -1);
    ASSERT_TRUE(holder.WriteRecentFile(title, target, u"C:/Data/" + title + u".txt", u"out.ztx", style));
  }
  std::vector<std::string> Titles(const char* table) {
    return Texts(std::string("SELECT \"Title\" FROM \"") + table + "\" ORDER BY \"ID\"");
  }
};

TEST_P(ListsTest, TheCleanUpKeepsTheNewestImportsAndTheTemplatesInUse) {
  auto manager = Open();
  Import(*manager, u"kept", 25);
  for (int i = 0; i < 12; ++i) Import(*manager, FromUtf8("t" + std::to_string(i)), 1);
  Import(*manager, u"Same", 2, u"style.zts");
  Import(*manager, u"SAME", 2, u"style.zts");
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(1018, u"shortcut", -1);
  ASSERT_TRUE(holder.WritePublishShortcut(u"Shortcut", 5, u"c:/chart.ztx", nullptr));
  ASSERT_GT(holder.CreateTemplate(u"nobody's", u"Text"), 0);
  const long valueRows = Count("TemplatesAttr");

  manager->SetRemoveUnusedData(true);
  manager.reset();

  std::vector<std::string> expected = {"kept"};
  for (int i = 2; i < 12; ++i) expected.push_back("t" + std::to_string(i));
  expected.push_back("SAME");
  EXPECT_EQ(Titles("ImportList"), expected);
  EXPECT_EQ(Count("Templates"), 13) << "the kept imports' and the shortcut's";
  EXPECT_EQ(Count("Templates", "\"Name\" = 'Template<nobody''s>'"), 0);
  EXPECT_EQ(Count("TemplatesAttr"), valueRows - 3) << "the value rows of the deleted templates go with them";
  EXPECT_EQ(Count("TemplatesAttr", "\"TemplateID\" NOT IN (SELECT \"ID\" FROM \"Templates\")"), 0);
}

TEST_P(ListsTest, TheCleanUpDeletesNothingWhenAListCannotBeRead) {
  // The PostgreSQL driver keeps the record of a failed statement past the connection's end,
  // which the leak check counts against the test.
  if (GetParam() == EBackend::Postgres) GTEST_SKIP() << "the driver leaks on a failed statement";
  auto manager = Open();
  for (int i = 0; i < 12; ++i) Import(*manager, FromUtf8("t" + std::to_string(i)), 1);
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(1018, u"shortcut", -1);
  ASSERT_TRUE(holder.WritePublishShortcut(u"Shortcut", 5, u"c:/chart.ztx", nullptr));
  const long imports = Count("ImportList"), templates = Count("Templates");
  AdminExec("ALTER TABLE \"Shortcuts\" RENAME TO \"ShortcutsAway\"");

  manager->SetRemoveUnusedData(true);
  manager.reset();

  AdminExec("ALTER TABLE \"ShortcutsAway\" RENAME TO \"Shortcuts\"");
  EXPECT_EQ(Count("ImportList"), imports);
  EXPECT_EQ(Count("Templates"), templates) << "the shortcut's template is still in use";
  EXPECT_FALSE(m_messages.shown.empty());
}

TEST_P(ListsTest, DeletingAShortcutTakesItsTemplateAlongUnlessDeclined) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(1018, u"Root", -1);
  ASSERT_TRUE(holder.WritePublishShortcut(u"Weekly", 7, u"c:/weekly.ztx", u"c:/site"));
  ShortcutsList shortcuts;
  manager->GetShortcutList(shortcuts, u"Weekly", EIPTarget(7));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  ShortcutsRecord& shortcut = shortcuts.GetAt(0);
  EXPECT_EQ(ToUtf8(shortcut.m_InputSourceName.str()), "c:/weekly.ztx");
  EXPECT_EQ(ToUtf8(shortcut.m_OutputSourceName.str()), "c:/site");

  m_messages.answer = false;
  EXPECT_FALSE(manager->DeleteShortcut(shortcut, true, true));
  ASSERT_EQ(m_messages.asked.size(), 1u);
  EXPECT_EQ(m_messages.asked[0], "Are you sure you want to delete the shortcut \"Weekly\"?");
  EXPECT_EQ(Count("Shortcuts"), 1);

  m_messages.answer = true;
  EXPECT_TRUE(manager->DeleteShortcut(shortcut, true, true));
  EXPECT_EQ(Count("Shortcuts"), 0);
  EXPECT_EQ(Count("Templates"), 0);
  EXPECT_EQ(Count("TemplatesAttr"), 0);
}

TEST_P(ListsTest, ASecondShortcutOfTheSameSourceReplacesTheFirstsTemplate) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(1018, u"first", -1);
  ASSERT_TRUE(holder.WritePublishShortcut(u"Chart", 8, u"C:/Chart.ztx", nullptr));
  holder.PutParamStringW(1018, u"second", -1);
  ASSERT_TRUE(holder.WritePublishShortcut(u"Chart", 8, u"C:/Chart.ztx", nullptr));

  ShortcutsList shortcuts;
  manager->GetShortcutList(shortcuts, EIPTarget(8));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  EXPECT_EQ(Count("Templates"), 1);
  EXPECT_EQ(ToUtf8(manager->GetParamValueW(shortcuts.GetAt(0).m_TemplateID, 1018, -1).str()), "second");
  ShortcutsRecord found;
  ASSERT_TRUE(manager->GetShortcutRecord(found, shortcuts.GetAt(0).m_ID));
  EXPECT_EQ(ToUtf8(found.m_Title.str()), "Chart");
}

TEST_P(ListsTest, ShortcutListsSelectByTargetKind) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  for (short target : {1, 2, 9, 10, 20, 99, 100})
    ASSERT_TRUE(holder.WritePublishShortcut(u"kind", target, FromUtf8("c:/" + std::to_string(target)), nullptr));
  struct Case {
    int filter;
    std::vector<short> targets;
  };
  for (const Case& test : {Case{10, {2, 9}}, Case{20, {20, 99}}, Case{-2, {1, 2, 9, 10, 20, 99, 100}}, Case{100, {100}}}) {
    ShortcutsList shortcuts;
    manager->GetShortcutList(shortcuts, EIPTarget(test.filter));
    std::vector<short> targets;
    for (const auto& row : shortcuts) targets.push_back(row->m_Target);
    EXPECT_EQ(targets, test.targets) << "filter " << test.filter;
  }
}

TEST_P(ListsTest, ThePreferredTemplateIsThatOfTheNewestImport) {
  auto manager = Open();
  g_held = true;
  Import(*manager, u"older", 1);
  Import(*manager, u"newer", 1);
  ImportDataList imports;
  manager->GetAllImportList(imports);
  ASSERT_EQ(imports.GetCount(), 2u);
  EXPECT_EQ(ToUtf8(imports.GetAt(0).m_Title.str()), "newer") << "equal dates list the later row first";
  EXPECT_TRUE(imports.GetAt(0).m_DateValid);
  EXPECT_NEAR(imports.GetAt(0).m_Date.value, g_now, 1e-6);

  // Both imports read the same source, so both ask for the same template.
  for (auto& row : imports) row->m_InputSourceName = u"c:/data/same.txt";
  for (auto& row : imports) ASSERT_TRUE(manager->UpdateRecord(*row, {}));
  CDbPidMgrExt holder(manager.get());
  holder.SetAdapterName(u"Text");
  EXPECT_EQ(holder.ChooseTemplate(u"C:/Data/Same.txt", 0), imports.GetAt(0).m_TemplateID);
  EXPECT_EQ(holder.ChooseTemplate(u"c:/data/other.txt", 0), 0);
}

TEST_P(ListsTest, LongTitlesAreCut) {
  auto manager = Open();
  ImportDataRecord row;
  row.m_Title = CString(u'x', 300);
  ASSERT_TRUE(manager->AddImportData(row));
  ImportDataList imports;
  manager->GetAllImportList(imports);
  ASSERT_EQ(imports.GetCount(), 1u);
  EXPECT_EQ(imports.GetAt(0).m_Title.GetLength(), 255);
  EXPECT_EQ(imports.GetAt(0).m_UserID, manager->GetUserID());
}

INSTANTIATE_TEST_SUITE_P(Backends, ListsTest, AllBackends(), BackendName);

}  // namespace

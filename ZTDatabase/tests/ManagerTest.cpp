#include <gtest/gtest.h>

#include "DbTestFixture.h"
#include "ZTDatabase/PidHolder.h"

namespace {

using ManagerTest = DbTest;

TEST_P(ManagerTest, FirstOpenRegistersTheUserAndEveryParameterIdOnce) {
  const LONG first = Open()->GetUserID();
  EXPECT_GT(first, 0);
  EXPECT_EQ(Count("Users"), 1);
  EXPECT_EQ(Count("Attributes"), 267);
  EXPECT_EQ(Count("Attributes", "\"ID\" = 1087 AND \"Name\" = 'IndexFont' AND \"Type\" = 0"), 1);
  EXPECT_EQ(Count("Attributes", "\"ID\" = 1124 AND \"Type\" = 2"), 1);

  EXPECT_EQ(Open()->GetUserID(), first);
  EXPECT_EQ(Count("Users"), 1);
  EXPECT_EQ(Count("Attributes"), 267);
}

TEST_P(ManagerTest, AUserWithAQuoteInTheNameIsFoundAgain) {
  auto manager = Open("O'Brien");
  EXPECT_EQ(ToUtf8(manager->GetUserNameW().str()), "O'Brien");
  const LONG id = manager->GetUserID();
  EXPECT_EQ(Open("O'Brien")->GetUserID(), id);
  EXPECT_EQ(Count("Users", "\"Name\" = 'O''Brien'"), 1);
}

TEST_P(ManagerTest, IdsOfDeletedRowsAreNotGivenAgain) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  const LONG first = holder.CreateTemplate(u"one", u"Text");
  const LONG second = holder.CreateTemplate(u"two", u"Text");
  ASSERT_GT(second, first);
  EXPECT_EQ(ToUtf8(manager->GetTemplateName(second).str()), "Template<two>");
  ASSERT_TRUE(manager->DeleteTemplate(second));
  EXPECT_GT(holder.CreateTemplate(u"three", u"Text"), second);
}

TEST_P(ManagerTest, TransactionsNest) {
  auto manager = Open();
  EXPECT_EQ(manager->BeginTrans(), 1);
  EXPECT_EQ(manager->BeginTrans(), 2);
  manager->AddRefreshableProject(u"inner");
  EXPECT_EQ(manager->CommitTrans(), S_OK);
  EXPECT_EQ(manager->RollbackTrans(), S_OK);
  EXPECT_EQ(Count("Organization"), 0) << "an inner commit inside an outer rollback keeps nothing";

  EXPECT_EQ(manager->BeginTrans(), 1);
  manager->AddRefreshableProject(u"outer");
  EXPECT_EQ(manager->BeginTrans(), 2);
  manager->AddRefreshableProject(u"inner");
  EXPECT_EQ(manager->CommitTrans(), S_OK);
  EXPECT_EQ(manager->CommitTrans(), S_OK);
  std::vector<CString> names;
  manager->GetRefreshableProjects(names);
  EXPECT_EQ(names, (std::vector<CString>{u"outer", u"inner"}));
}

TEST_P(ManagerTest, AFailedStatementInsideATemplateWriteKeepsTheEarlierValues) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(1025, u"Arial", -1);
  const LONG id = holder.WriteTemplate(0, u"fonts");
  ASSERT_GT(id, 0);

  if (IsPostgres()) {
    AdminExec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$");
    AdminExec("CREATE TRIGGER refuse BEFORE INSERT ON \"TemplatesAttr\" FOR EACH ROW WHEN (NEW.\"AttrID\" = 1018) EXECUTE FUNCTION refuse()");
  } else {
    AdminExec("CREATE TRIGGER refuse BEFORE INSERT ON \"TemplatesAttr\" WHEN NEW.\"AttrID\" = 1018 "
              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
  }
  holder.PutParamStringW(1025, u"Courier New", -1);
  holder.PutParamStringW(1018, u"Root", -1);
  m_messages.shown.clear();
  EXPECT_EQ(holder.WriteTemplate(id, u"fonts"), 0);
  ASSERT_FALSE(m_messages.shown.empty());
  EXPECT_EQ(m_messages.shown.front().rfind("DatabaseError: src=", 0), 0u) << m_messages.shown.front();
  EXPECT_NE(m_messages.shown.front().find(", descr="), std::string::npos);
  EXPECT_NE(m_messages.shown.front().find("refused by the test"), std::string::npos);

  EXPECT_EQ(ToUtf8(manager->GetParamValueW(id, 1025, -1).str()), "Arial");
  EXPECT_EQ(Count("TemplatesAttr"), 1);
  CDbPidMgrExt reader(manager.get());
  reader.SetTemplateId(id);
  EXPECT_EQ(ToUtf8(reader.GetParamStringW(1025, -1).str()), "Arial");
}

TEST_P(ManagerTest, RowsAreFoundAddedAndDeletedByCondition) {
  auto manager = Open();
  RefreshableProjectRecord project;
  project.m_Name = u"Sales";
  EXPECT_FALSE(manager->FindRefrehableProject(project));
  project.m_UserID = manager->GetUserID();
  EXPECT_TRUE(manager->UpdateOrAddRecord(project, CDbCondition().Equal("Name", CString(u"Sales")), {}));
  ASSERT_TRUE(manager->FindRefrehableProject(project));
  EXPECT_GT(project.m_ID, 0);

  manager->DeleteRefreshableProject(u"Sales");
  EXPECT_EQ(Count("Organization"), 0);
  EXPECT_TRUE(manager->DeleteRecord(project)) << "a row already gone is no failure";
}

TEST_P(ManagerTest, EachUserSeesOnlyTheirOwnRows) {
  auto anna = Open("alice");
  CDbPidMgrExt annasHolder(anna.get());
  annasHolder.SetAdapterName(u"Text");
  annasHolder.PutParamStringW(1018, u"Board", -1);
  ASSERT_TRUE(annasHolder.WritePublishShortcut(u"Board chart", 5, u"c:/data/board.txt", nullptr));
  annasHolder.PutParamStringW(2, u"/home/anna", -1, u".Default Adapter");
  anna->AddRefreshableProject(u"Board");
  ShortcutsList annasShortcuts;
  anna->GetShortcutList(annasShortcuts, EIPTarget(-2));
  ASSERT_EQ(annasShortcuts.GetCount(), 1u);
  const LONG template_ = annasShortcuts.GetAt(0).m_TemplateID;

  auto bob = Open("bob");
  EXPECT_NE(bob->GetUserID(), anna->GetUserID());
  ShortcutsList shortcuts;
  bob->GetShortcutList(shortcuts, EIPTarget(-2));
  EXPECT_TRUE(shortcuts.IsEmpty());
  EXPECT_TRUE(bob->GetTemplateName(template_).IsEmpty());
  EXPECT_EQ(bob->GetTemplateID(u"Template<Board chart>"), 0);
  EXPECT_FALSE(bob->ReadTemplate(template_));
  EXPECT_TRUE(bob->GetParamValueW(template_, 1018, -1).IsEmpty());
  EXPECT_FALSE(bob->WriteParamValue(u"Mine", template_, 1018, -1));
  std::vector<CString> projects;
  bob->GetRefreshableProjects(projects);
  EXPECT_TRUE(projects.empty());
  CDbPidMgrExt bobsHolder(bob.get());
  EXPECT_TRUE(bobsHolder.GetParamStringW(2, -1, u".Default Adapter").IsEmpty());
  bobsHolder.SetTemplateId(template_);
  EXPECT_TRUE(bobsHolder.GetParamStringW(1018, -1).IsEmpty());
  bobsHolder.PutParamStringW(1018, u"Mine", -1);
  EXPECT_EQ(bobsHolder.WriteTemplate(template_, u"Board chart"), 0) << "another user's template is not written";
  bob->DeleteTemplate(template_);
  EXPECT_EQ(Count("Templates"), 1);

  EXPECT_EQ(ToUtf8(anna->GetParamValueW(template_, 1018, -1).str()), "Board");
}

INSTANTIATE_TEST_SUITE_P(Backends, ManagerTest, AllBackends(), BackendName);

}  // namespace

// The Oracle adapter. Without a client (this machine, or a library that lacks one of the calls)
// nothing is tried and the run says why; on the tests' stand-in client (testsupport/oci) the staff
// table imports as the definition shapes it, a logon is asked when the definition says so, and
// each failing stage is reported with the client's text and the password hidden.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "ImportRunFixture.h"
#include "NullHost.h"
#include "OraSource/COraSource.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/Secret.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

const std::string kNoClient =
    "Your Oracle client software is inaccessible.\nPlease insure your Oracle client is installed properly and try again.";

// The definition's lines as the wizard writes them, and its query files beside it.
fs::path Define(const fs::path& folder, const std::string& name, const Entries& connect, const Entries& schema,
                const Entries& queries) {
  dbadapter::CIniFile file;
  for (const auto& [section, entries] : {std::pair{"CONNECT", &connect}, std::pair{"SCHEMA", &schema}}) {
    auto lines = std::make_unique<dbadapter::CIniSection>(FromUtf8(section));
    for (const auto& [key, value] : *entries) lines->Append({FromUtf8(key), FromUtf8(value)});
    file.SetSection(std::move(lines));
  }
  const fs::path path = folder / name;
  EXPECT_TRUE(file.Save(FromUtf8(path.string())));
  for (const auto& [query, text] : queries) {
    fs::create_directories((folder / query).parent_path());
    EXPECT_TRUE(dbadapter::SaveQueryText(FromUtf8(text), FromUtf8((folder / query).string()), false));
  }
  return path;
}

void Sql(const fs::path& database, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

constexpr char kStaff[] =
    "CREATE TABLE users (name TEXT, password TEXT);"
    "INSERT INTO users VALUES ('scott', 'ti;ger');"
    "CREATE TABLE staff (id INTEGER, name VARCHAR(200), title VARCHAR(10), dept VARCHAR(10), managerid INTEGER);"
    "INSERT INTO staff VALUES (1, 'Ada Head', 'Chief', 'Board', NULL), (2, 'Ben Side', NULL, 'Sales', 1),"
    " (3, 'Cy Low', 'Clerk', 'Sales', 1), (4, 'Di Deep', 'Clerk', NULL, 2), (5, 'Ed Far', 'Clerk', 'Sales', 2),"
    " (6, 'Flo Near', 'Clerk', 'Sales', 3), (7, 'Gus Last', 'Clerk', 'Sales', 3);";

struct ImportSetting {
  ImportRunFixture* run;
  fs::path definition;
  bool Import() {
    CIPInfo info;
    run->manager->GetIPInfo(info);
    info.m_strInputSource = FromUtf8(definition.string());
    run->manager->SetIPInfo(info);
    return RunDatabaseAdapter<COraSourceDmShell>(run->manager.get());
  }
};

// The import manager finds the adapter in its library, client or none.
TEST(OraAdapterInfoTest, TheLibraryDescribesTheOracleAdapter) {
  CImportManager::LoadAdaptersInfo(true);
  std::vector<std::string> found;
  for (const auto& adapter : CImportManager::m_adapterInfoList)
    if (adapter->m_strPath.Find(u"libOraSource") >= 0)
      found.push_back(std::to_string(int(adapter->m_nSource)) + " " + ToUtf8(adapter->m_strName.str()) + " " +
                      ToUtf8(adapter->m_strDescriptions.str()) + " " + ToUtf8(adapter->m_strExtensions.str()) + " " +
                      std::to_string(adapter->m_nIconId));
  CImportManager::LoadAdaptersInfo(true);
  EXPECT_EQ(found, std::vector<std::string>{"6 Zentara Oracle Adapter Oracle Data Source (*.ora) .ora 7001"});
}

// This machine's state: no client, or one without all fourteen calls.
struct OraNoClientTest : ImportRunFixture {};

TEST_F(OraNoClientTest, WithoutAClientNothingIsTriedAndTheRunSaysWhy) {
  if (COciLibrary().IsClientLoaded()) GTEST_SKIP() << "a whole client is on the library path";
  const fs::path definition = Define(folder, "staff.ora", {{"Server", "orcl"}, {"User", "scott"}, {"Password", "x"}},
                                     {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT id FROM staff"}});
  manager->PutParamBool(adapterparam::kAdapterRan, false, -1);
  EXPECT_FALSE((ImportSetting{this, definition}.Import()));
  EXPECT_EQ(Messages(), std::vector<std::string>{kNoClient});
  EXPECT_FALSE(manager->GetParamBool(adapterparam::kAdapterRan, -1)) << "nothing was opened";

  program::CProgramFolders folders;
  Define(folders.Root(), "staff.ora", {{"Server", "orcl"}}, {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT 1"}});
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.ora", "staff.ztx"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find(kNoClient), std::string::npos) << outcome.errors;
  EXPECT_FALSE(fs::exists(folders.Root() / "staff.ztx"));
}

template <class T>
T* Item(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

// The stand-in's record of the buffer sizes it was given.
using DefineSizesFn = int (*)(int*, int);
DefineSizesFn StandIn() {
  void* module = ::dlopen("libclntsh.so", RTLD_NOW | RTLD_NOLOAD);
  return module ? reinterpret_cast<DefineSizesFn>(::dlsym(module, "ZtOciDefineSizes")) : nullptr;
}

struct OraImportTest : ImportRunFixture {
  fs::path database;
  COciLibrary keep;  // holds the client loaded, so that its record of sizes lasts between runs

  void SetUp() override {
    ImportRunFixture::SetUp();
    if (!keep.IsClientLoaded() || !StandIn()) GTEST_SKIP() << "the stand-in client is on the library path of these suites";
    database = folder / "orcl.sqlite";
    Sql(database, kStaff);
  }
  Entries Logon(const std::string& password = "ti;ger") {
    std::string sealed;
    EXPECT_TRUE(secret::Seal(password, sealed));
    return {{"Server", database.string()}, {"User", "scott"}, {"Password", sealed}};
  }
  bool Import(const fs::path& definition) { return ImportSetting{this, definition}.Import(); }
  bool HasMessage(const std::string& part) {
    for (const std::string& text : Messages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<int> Sizes() {
    int out[256];
    const int count = StandIn()(out, 256);
    return std::vector<int>(out, out + std::min(count, 256));
  }
};

// Each way of naming the query folder reads the same records; the settings shape them.
TEST_F(OraImportTest, TheStaffTableImportsAsTheDefinitionShapesIt) {
  for (const char* queryDir : {".\\q", "./q/", "q\\"}) {
    SCOPED_TRACE(queryDir);
    Fresh();
    const size_t sizesBefore = Sizes().size();
    const fs::path definition =
        Define(folder, "staff.ora", Logon(),
               {{"QueryDir", queryDir}, {"DataQuery", "data.sql"}, {"FieldsQuery", "names.sql"}, {"FldPosition", "id"},
                {"FldReportsTo", "managerid"}, {"FieldsToImport", " Name, Title,Dept,,"}, {"FieldsFullName", "name,,dept"}},
               {{"q/data.sql", "SELECT id, name, title, dept, managerid FROM staff ORDER BY id"},
                {"q/names.sql", "SELECT ' title ', ' Job title ' UNION ALL SELECT 'dept', 'Department'"}});
    ASSERT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
    const std::vector<std::string> records = Records();
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0], "1|Ada Head|Chief|Board||Ada Head Board");
    EXPECT_EQ(records[1], "2|Ben Side||Sales|1|Ben Side Sales") << "a NULL leaves its column empty";
    EXPECT_EQ(records[3], "4|Di Deep|Clerk||2|Di Deep");
    EXPECT_EQ(FieldName(3), "Job title");
    EXPECT_EQ(FieldName(4), "Department");
    EXPECT_EQ(FieldName(6), "Full Name");
    EXPECT_EQ(manager->GetParamLong(adapterparam::kIdField, -1), 1);
    EXPECT_EQ(manager->GetParamLong(adapterparam::kManagerIdField, -1), 5);
    // VARCHAR(200) is the widest column: every column of the data query has its 201 bytes.
    const std::vector<int> sizes = Sizes();
    ASSERT_GE(sizes.size(), sizesBefore + 5);
    EXPECT_EQ(std::vector<int>(sizes.end() - 5, sizes.end()), std::vector<int>(5, 201));
  }
}

// The limit counts the records imported; none imported is said, and the import still succeeds.
TEST_F(OraImportTest, TheImportLimitCountsRecords) {
  const struct {
    int limit;
    size_t records;
  } cases[] = {{-1, 7}, {0, 0}, {5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    Fresh();
    manager->SetImportLimit(c.limit);
    const fs::path definition = Define(folder, "staff.ora", Logon(), {{"DataQuery", "d.sql"}, {"FieldsToImport", "name"}},
                                       {{"d.sql", "SELECT id, name FROM staff ORDER BY id"}});
    EXPECT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Records().size(), c.records);
    EXPECT_EQ(HasMessage("Possible access rights problem"), c.records == 0);
  }
}

// Each failing stage says what failed, with the client's own text where it has one; the password
// is never shown.
TEST_F(OraImportTest, EachFailingStageIsReportedWithThePasswordHidden) {
  const struct {
    const char* what;
    std::string password;
    Entries schema;
    Entries queries;
    std::vector<std::string> shown;
  } cases[] = {
      {"a wrong password",
       "wrong;pw",
       {{"DataQuery", "d.sql"}},
       {{"d.sql", "SELECT id FROM staff"}},
       {"Database connection error!\nOCI Error: ORA-01017: invalid username/password; logon denied\nHint: Check "
        "[CONNECT] section parameters in the \"/",
        "/staff.ora\" file\nConnection string: \"Server=/", ";User=scott;Password=********\""}},
      {"a data query without rows",
       "ti;ger",
       {{"DataQuery", "d.sql"}},
       {{"d.sql", "SELECT id FROM staff WHERE id > 100"}},
       {"Couldn't execute data import query!", "Check data import query text in the \""}},
      {"a fetch that fails midway",
       "ti;ger",
       {{"DataQuery", "d.sql"}},
       {{"d.sql", "SELECT id, CASE WHEN id = 4 THEN abs(-9223372036854775807 - 1) ELSE id END FROM staff"}},
       {"Couldn't execute data import query!\nOCI Error: ORA-01003: integer overflow"}},
      {"a data query file that is not there",
       "ti;ger",
       {{"DataQuery", "missing.sql"}},
       {},
       {"Couldn't open file \"", "missing.sql\" with data import query!\nHint: Check DataQuery parameter value"}},
      {"a failing pre-import statement",
       "ti;ger",
       {{"DataQuery", "d.sql"}, {"PreImportQuery", "pre.sql"}},
       {{"d.sql", "SELECT id FROM staff"}, {"pre.sql", "UPDATE nowhere SET x = 1"}},
       {"Couldn't execute pre-import query!\nOCI Error: ORA-00942: no such table: nowhere"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const fs::path definition = Define(folder, "staff.ora", Logon(c.password), c.schema, c.queries);
    EXPECT_FALSE(Import(definition));
    for (const std::string& part : c.shown) EXPECT_TRUE(HasMessage(part)) << part << ::testing::PrintToString(Messages());
    for (const std::string& text : Messages()) {
      EXPECT_EQ(text.find("ti;ger"), std::string::npos) << text;
      EXPECT_EQ(text.find("wrong;pw"), std::string::npos) << text;
    }
    EXPECT_TRUE(manager->GetParamBool(adapterparam::kAdapterRan, -1));
  }
  // A definition without its SCHEMA section is refused before anything is asked of the client.
  Fresh();
  const fs::path lone = folder / "lone.ora";
  {
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    connect->Append({u"Server", FromUtf8(database.string())});
    file.SetSection(std::move(connect));
    ASSERT_TRUE(file.Save(FromUtf8(lone.string())));
  }
  EXPECT_FALSE(Import(lone));
  EXPECT_TRUE(HasMessage("Can't read [SCHEMA] section!\nHint: Check section names in the \"" + lone.string() + "\" file."))
      << ::testing::PrintToString(Messages());
  // A session the server will not end fails the import that read it.
  Fresh();
  Sql(database, "CREATE TABLE logoff_fails (x);");
  EXPECT_FALSE(Import(Define(folder, "staff.ora", Logon(), {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT id FROM staff"}})));
  EXPECT_TRUE(HasMessage("Database connection error!\nOCI Error: ORA-03113")) << ::testing::PrintToString(Messages());
}

// A statement that changes data, from a file that others may change, is not run without a user to
// confirm it.
TEST_F(OraImportTest, AStatementFromAFileOthersMayChangeIsNotRunUnasked) {
  std::vector<std::string> boxes;
  CMessageBoxScript script{[&](const MessageBoxRequest& box) {
    boxes.push_back(ToUtf8(box.text.str()));
    return IDOK;
  }};
  const fs::path definition = Define(folder, "staff.ora", Logon(), {{"DataQuery", "d.sql"}, {"PreImportQuery", "pre.sql"}},
                                     {{"d.sql", "SELECT id FROM staff"}, {"pre.sql", "DELETE FROM staff"}});
  fs::permissions(folder / "pre.sql", fs::perms::group_write, fs::perm_options::add);
  EXPECT_FALSE(Import(definition));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("pre.sql\" was not run"), std::string::npos) << boxes[0];
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM staff", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 7);
  sqlite3_finalize(count);
  sqlite3_close(db);
}

// "AskLogin" asks in the dialog; what is typed replaces the stored logon in memory only.
TEST_F(OraImportTest, AskLoginShowsTheLoginDialog) {
  const fs::path definition = Define(folder, "staff.ora", {{"Server", database.string()}, {"USER", "nobody"}},
                                     {{"AskLogin", "ON"}, {"DataQuery", "d.sql"}, {"FieldsToImport", "name"}},
                                     {{"d.sql", "SELECT name FROM staff"}});
  {
    // A run without a user cannot ask, and this definition holds no password to use instead.
    std::vector<std::string> boxes;
    CMessageBoxScript script{[&](const MessageBoxRequest& box) {
      boxes.push_back(ToUtf8(box.text.str()));
      return IDOK;
    }};
    COraSourceDmShell batch(manager.get());
    EXPECT_FALSE(batch.Open(FromUtf8(definition.string())));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("asks for a logon"), std::string::npos) << boxes[0];
  }
  AfxSetUiMode(EUiMode::Interactive);
  struct CBatchAgain {
    ~CBatchAgain() { AfxSetUiMode(EUiMode::Batch); }
  } batchAgain;
  COraSourceDmShell shell(manager.get());
  int shown = 0;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = modal ? dynamic_cast<COracleLoginDlg*>(CWnd::FromHandle(modal)) : nullptr;
    ASSERT_NE(dialog, nullptr);
    ++shown;
    Item<QLineEdit>(*dialog, COracleLoginDlg::IDC_LOGIN)->setText("scott");
    Item<QLineEdit>(*dialog, COracleLoginDlg::IDC_PASSWORD)->setText("ti;ger");
    Item<QPushButton>(*dialog, IDOK)->click();
  });
  ASSERT_TRUE(shell.Open(FromUtf8(definition.string())));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(shell.Run(true)) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Records().size(), 7u);
  const dbadapter::CIniSection* connect = shell.Definition().GetSection(u"CONNECT");
  EXPECT_EQ(connect->GetValue(u"USER"), CString(u"scott")) << "the key stays as written";
  EXPECT_EQ(connect->GetParameter(2).key, CString(u"Password")) << "a missing key is added at the end";
  EXPECT_EQ(dbadapter::CIniFile(FromUtf8(definition.string())).GetSection(u"CONNECT")->GetValue(u"USER"), CString(u"nobody"));
}

// The program finds the adapter by the definition's extension and imports the chart.
TEST_F(OraImportTest, TheProgramImportsAnOracleDefinition) {
  program::CProgramFolders folders;
  setenv("XDG_CONFIG_HOME", (folders.Root() / "config").c_str(), 1);
  Sql(folders.Root() / "orcl.sqlite", kStaff);
  std::string sealed;
  ASSERT_TRUE(secret::Seal("ti;ger", sealed));
  Define(folders.Root(), "staff.ora", {{"Server", (folders.Root() / "orcl.sqlite").string()}, {"User", "scott"}, {"Password", sealed}},
         {{"DataQuery", "d.sql"}, {"FldPosition", "id"}, {"FldReportsTo", "managerid"}, {"FieldsToImport", "name"}},
         {{"d.sql", "SELECT id, name, managerid FROM staff WHERE id < 5 ORDER BY id"}});
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.ora", "staff.ztx"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  CNullHost host;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  EXPECT_EQ(chart.Tree("name"), "Ada Head(Ben Side(Di Deep) Cy Low)");
}

}  // namespace

// The ADO adapter over SQLite through the SQLite ODBC driver: OLE DB definitions with and without
// MSDASQL import the staff table as the ODBC adapter does, with the same settings; a provider
// without an ODBC form, and a SQL Server nobody answers, fail with the password hidden; and the
// program imports a ".oledb" definition from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "ImportRunFixture.h"
#include "NullHost.h"
#include "OdbcTestSetUp.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTAdo/CAdoAdapter.h"
#include "platform/Database.h"
#include "platform/Secret.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

struct AdoImportTest : ImportRunFixture {
  fs::path database;

  void SetUp() override {
    ImportRunFixture::SetUp();
    database = OdbcSetUpFolder() / "dsn.sqlite";
    fs::remove(database);
    CDatabase connection;
    ASSERT_TRUE(connection.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + database.string())));
    for (const char16_t* statement :
         {u"CREATE TABLE staff (id INTEGER, name VARCHAR(40), title VARCHAR(40), dept VARCHAR(20), managerid INTEGER,"
          u" badge BIGINT)",
          u"INSERT INTO staff VALUES (1, 'Ada Head', 'Chief', 'Board', NULL, 9007199254740993)",
          u"INSERT INTO staff VALUES (2, 'Ben Side', 'Clerk', NULL, 1, NULL)",
          u"INSERT INTO staff VALUES (3, 'Cy Low', NULL, 'Sales', 1, -5)"})
      connection.ExecuteSQL(statement);
  }
  // The definition's lines as the wizard writes them: CONNECT entries, then SCHEMA entries.
  fs::path Define(const std::string& name, const Entries& connect, const Entries& schema,
                  const std::vector<std::pair<std::string, std::string>>& queries) {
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
  bool Import(const fs::path& definition) {
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_strInputSource = FromUtf8(definition.string());
    manager->SetIPInfo(info);
    return RunDatabaseAdapter<CAdoAdapterDmShell>(manager.get());
  }
  bool HasMessage(const std::string& part) {
    for (const std::string& text : Messages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

// Each way of naming the table's source reads the same records; the settings shape them as they
// shape the ODBC adapter's.
TEST_F(AdoImportTest, EveryOleDbFormOfTheSourceReadsTheSameRecords) {
  const std::string odbc = "DRIVER=SQLite3;Database=" + database.string();
  const struct {
    const char* what;
    Entries connect;
    const char* queryDir;
  } cases[] = {
      {"a bare ODBC text", {{"DRIVER", "SQLite3"}, {"Database", database.string()}}, ".\\q"},
      {"MSDASQL's data source", {{"Provider", "MSDASQL;DSN=StaffDsn"}}, "./q"},
      {"MSDASQL's extended properties", {{"Provider", "MSDASQL;Extended Properties=\"" + odbc + "\""}}, "q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportRunFixture::TearDown();
    ImportRunFixture::SetUp();
    const fs::path definition =
        Define("staff.oledb", c.connect,
               {{"QueryDir", c.queryDir}, {"DataQuery", "data.sql"}, {"FldPosition", "id"}, {"FldReportsTo", "managerid"},
                {"FieldsToImport", " Name, Title,Dept"}, {"FieldsFullName", "name,,dept"}},
               {{"q/data.sql", "SELECT id, name, title, dept, managerid, badge FROM staff ORDER BY id"}});
    ASSERT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
    const std::vector<std::string> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(records[0].find("Ada Head|Chief|Board"), std::string::npos) << records[0];
    EXPECT_NE(records[0].find("9007199254740993"), std::string::npos) << "an 8-byte integer whole, as text";
    EXPECT_NE(records[0].find("Ada Head Board"), std::string::npos) << "the full name joined";
    EXPECT_NE(records[1].find("Ben Side|Clerk||1|"), std::string::npos) << records[1];
    EXPECT_EQ(manager->GetParamLong(adapterparam::kIdField, -1), 1);
    EXPECT_EQ(manager->GetParamLong(adapterparam::kManagerIdField, -1), 5);
  }
}

// A logon typed into the dialog goes into the connection quoted for the text's syntax, so that it
// cannot add entries of its own.
TEST_F(AdoImportTest, ALogonCannotAddEntriesToTheConnection) {
  const struct {
    Entries connect;
    const char* odbc;
  } cases[] = {
      {{{"DRIVER", "SQLite3"}, {"Database", "/tmp/a.db"}}, "DRIVER=SQLite3;Database=/tmp/a.db;UID={ann;DSN=x};PWD={p}}w;DSN=y}"},
      {{{"Provider", "MSDASQL;DSN=Staff"}}, "DSN=Staff;UID={ann;DSN=x};PWD={p}}w;DSN=y}"},
  };
  for (const auto& c : cases) {
    CAdoAdapter adapter(manager.get());
    ASSERT_TRUE(adapter.OpenDefinition(FromUtf8("file://" + Define("staff.oledb", c.connect, {{"DataQuery", "d.sql"}}, {}).string())));
    adapter.SetDefinitionValue(u"CONNECT", u"UID=ann;DSN=x");
    adapter.SetDefinitionValue(u"CONNECT", u"PWD=p}w;DSN=y");
    CString odbc, error;
    ASSERT_TRUE(adapter.OdbcConnectionText(odbc, error)) << ToUtf8(error.str());
    EXPECT_EQ(ToUtf8(odbc.str()), c.odbc);
  }
}

// What cannot connect is shown as a database error, then reported by the import with the
// definition's hint, the password never in either.
TEST_F(AdoImportTest, ASourceThatCannotBeReachedFailsWithThePasswordHidden) {
  std::string sealed;
  ASSERT_TRUE(secret::Seal("pa;ss\"}", sealed));
  const struct {
    const char* what;
    Entries connect;
    const char* shown;
  } cases[] = {
      {"a provider without an ODBC form",
       {{"Provider", "Microsoft.ACE.OLEDB.12.0;Data Source=staff.accdb"}, {"User ID", "ann"}, {"Password", sealed}},
       "has no ODBC form here"},
      {"a SQL Server where the tests have no driver",
       {{"Provider", "SQLOLEDB"}, {"Data Source", "127.0.0.1"}, {"Trusted_Connection", "no"}, {"User ID", "sa"},
        {"Password", sealed}},
       "no SQL Server driver is installed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportRunFixture::TearDown();
    ImportRunFixture::SetUp();
    std::vector<std::string> boxes;
    CMessageBoxScript script{[&](const MessageBoxRequest& box) {
      boxes.push_back(ToUtf8(box.text.str()));
      return IDOK;
    }};
    EXPECT_FALSE(Import(Define("staff.sqlsrv", c.connect, {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT id FROM staff"}})));
    // The connection test's box first; the import's report follows.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].rfind("DatabaseError: src=ODBC, descr=", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(c.shown), std::string::npos) << boxes[0];
    EXPECT_TRUE(HasMessage("Database connection error!")) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(HasMessage("Check [CONNECT] section parameters in the \"" + (folder / "staff.sqlsrv").string()))
        << ::testing::PrintToString(Messages());
    for (const std::string& text : Messages()) EXPECT_EQ(text.find("pa;ss"), std::string::npos) << text;
    for (const std::string& text : boxes) EXPECT_EQ(text.find("pa;ss"), std::string::npos) << text;
  }
}

// One library, described twice: the import manager finds a SQL Server and an OLE DB adapter in it.
TEST(AdoProgramRunTest, TheLibraryDescribesASqlServerAndAnOleDbAdapter) {
  CImportManager::LoadAdaptersInfo(true);
  std::vector<std::string> found;
  for (const auto& adapter : CImportManager::m_adapterInfoList)
    if (adapter->m_strPath.Find(u"libZTAdo") >= 0)
      found.push_back(std::to_string(int(adapter->m_nSource)) + " " + ToUtf8(adapter->m_strName.str()) + " " +
                      ToUtf8(adapter->m_strDescriptions.str()) + " " + ToUtf8(adapter->m_strExtensions.str()));
  CImportManager::LoadAdaptersInfo(true);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"7 Zentara SQL Server Adapter SQL Server Data Sources (*.sqlsrv) .sqlsrv",
                                             "9 Zentara OLE DB Adapter OLE DB Data Sources(*.oledb) .oledb"}));
}

// The program finds the adapter by the definition's extension and imports the chart.
TEST(AdoProgramRunTest, TheProgramImportsAnOleDbDefinition) {
  const fs::path sqlite = OdbcSetUpFolder() / "program.sqlite";
  fs::remove(sqlite);
  {
    CDatabase connection;
    ASSERT_TRUE(connection.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + sqlite.string())));
    connection.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(40), managerid INTEGER)");
    connection.ExecuteSQL(u"INSERT INTO staff VALUES (1, 'Ada', NULL), (2, 'Ben', 1), (3, 'Cy', 1), (4, 'Di', 2)");
  }
  program::CProgramFolders folders;
  dbadapter::CIniFile file;
  auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
  connect->Append({u"Provider", FromUtf8("MSDASQL;Extended Properties=\"DRIVER=SQLite3;Database=" + sqlite.string() + "\"")});
  auto schema = std::make_unique<dbadapter::CIniSection>(u"SCHEMA");
  for (const auto& [key, value] : Entries{{"DataQuery", "d.sql"}, {"FldPosition", "id"}, {"FldReportsTo", "managerid"},
                                          {"FieldsToImport", "name"}})
    schema->Append({FromUtf8(key), FromUtf8(value)});
  file.SetSection(std::move(connect));
  file.SetSection(std::move(schema));
  ASSERT_TRUE(file.Save(FromUtf8((folders.Root() / "staff.oledb").string())));
  ASSERT_TRUE(dbadapter::SaveQueryText(u"SELECT id, name, managerid FROM staff ORDER BY id",
                                       FromUtf8((folders.Root() / "d.sql").string()), false));
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.oledb", "staff.ztx"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  CNullHost host;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  EXPECT_EQ(chart.Tree("name"), "Ada(Ben(Di) Cy)");

  // A SQL Server definition that cannot connect ends the run with status 1 and says why, the
  // password it keeps hidden.
  setenv("XDG_CONFIG_HOME", (folders.Root() / "config").c_str(), 1);
  std::string sealed;
  ASSERT_TRUE(secret::Seal("s3cret;x", sealed));
  dbadapter::CIniFile server;
  auto login = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
  for (const auto& [key, value] : Entries{{"Provider", "SQLOLEDB"}, {"Data Source", "127.0.0.1"},
                                          {"Trusted_Connection", "no"}, {"User ID", "sa"}, {"Password", sealed}})
    login->Append({FromUtf8(key), FromUtf8(value)});
  auto query = std::make_unique<dbadapter::CIniSection>(u"SCHEMA");
  query->Append({u"DataQuery", u"d.sql"});
  server.SetSection(std::move(login));
  server.SetSection(std::move(query));
  ASSERT_TRUE(server.Save(FromUtf8((folders.Root() / "staff.sqlsrv").string())));
  const program::Outcome failed = folders.Run({"-q", "-i", "staff.sqlsrv", "server.ztx"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.errors.find("Database connection error!"), std::string::npos) << failed.errors;
  EXPECT_NE(failed.errors.find("Check [CONNECT] section parameters"), std::string::npos) << failed.errors;
  EXPECT_EQ(failed.errors.find("s3cret"), std::string::npos) << failed.errors;
  EXPECT_FALSE(fs::exists(folders.Root() / "server.ztx"));
}

}  // namespace

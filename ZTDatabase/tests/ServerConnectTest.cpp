// The connection wizard's server helper over ODBC: its connection texts, and the catalogue and
// preview of a SQLite file and of a PostgreSQL database reached through their ODBC drivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DbTestFixture.h"
#include "ZTDatabase/SQLServerConnect.h"

namespace {

TEST(ServerConnectTextTest, ValuesAreBracedAndAPasswordNeverInTheText) {
  const struct {
    const char* server;
    const char* user;
    bool trusted;
    const char* text;
  } servers[] = {
      {"db1\\sales", "ann", true, "DRIVER={ODBC Driver 18 for SQL Server};SERVER=db1\\sales;Trusted_Connection=yes"},
      {" db1 ", "a;b}c", false, "DRIVER={ODBC Driver 18 for SQL Server};SERVER={ db1 };UID={a;b}}c}"},
  };
  for (const auto& row : servers)
    EXPECT_EQ(ToUtf8(SqlServerConnectionText(u"ODBC Driver 18 for SQL Server", FromUtf8(row.server), FromUtf8(row.user),
                                             row.trusted).str()),
              row.text);
  const struct {
    const char* connection;
    const char* user;
    const char* text;
  } sources[] = {
      {"DSN=Staff;", "", "DSN=Staff;"},
      {"DSN=Staff;", "reader", "DSN=Staff;UID=reader"},
      {"DRIVER={SQLite3};Database=/tmp/a.db", "x;PWD=y", "DRIVER={SQLite3};Database=/tmp/a.db;UID={x;PWD=y}"},
  };
  for (const auto& row : sources)
    EXPECT_EQ(ToUtf8(OleDbConnectionText(FromUtf8(row.connection), FromUtf8(row.user)).str()), row.text);
}

TEST(ServerConnectTextTest, TheDriverIsTheFirstForSqlServerElseFreeTds) {
  const struct {
    std::vector<CString> drivers;
    const char* chosen;
  } rows[] = {
      {{u"SQLite3", u"FreeTDS", u"ODBC Driver 18 for SQL Server"}, "ODBC Driver 18 for SQL Server"},
      {{u"PostgreSQL Unicode", u"FreeTDS"}, "FreeTDS"},
      {{u"SQLite3", u"PostgreSQL Unicode"}, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(ToUtf8(ChooseSqlServerDriver(row.drivers).str()), row.chosen);
}

class ServerConnectTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    AdminExec("CREATE TABLE \"staff list\" (id INTEGER, name VARCHAR(20), hired DATE)");
    AdminExec("INSERT INTO \"staff list\" VALUES (1, 'Ada', NULL), (2, 'Ben', '2020-03-01'), (3, NULL, NULL)");
    AdminExec("CREATE TABLE \"odd\"\"name\" (x INTEGER)");
    AdminExec("INSERT INTO \"odd\"\"name\" VALUES (7)");
    AdminExec("CREATE VIEW first_staff AS SELECT id, name FROM \"staff list\" WHERE id = 1");
    m_connect = g_fnCreateIOLEDBConnect(FromUtf8(OdbcText()).GetString(), IsPostgres() ? u"postgres" : u"", u"pa;ss}");
    ASSERT_TRUE(m_connect) << (m_messages.shown.empty() ? "" : m_messages.shown.back());
  }
  void TearDown() override {
    if (m_connect) m_connect->Release();
    DbTest::TearDown();
  }

  ISQLServerConnect* m_connect = nullptr;
};

TEST_P(ServerConnectTest, TablesAndViewsAreListedAndPreviewed) {
  if (IsPostgres()) {
    std::vector<CString> databases;
    m_connect->FillDatabaseList(&databases);
    EXPECT_NE(std::find(databases.begin(), databases.end(), FromUtf8(PgDatabase())), databases.end());
  }
  std::vector<CServerTable> list;
  std::vector<CString> names;
  const CString database = IsPostgres() ? FromUtf8(PgDatabase()) : CString();
  ASSERT_TRUE(m_connect->SelectDatabase(database.GetString(), &list, &names));
  EXPECT_EQ(m_connect->GetDatabase(), database);
  const auto typeOf = [&](const CString& name) {
    for (const CServerTable& table : list)
      if (table.name == name) return ToUtf8(table.type.str());
    return std::string("missing");
  };
  EXPECT_EQ(typeOf(u"staff list"), "TABLE");
  EXPECT_EQ(typeOf(u"odd\"name"), "TABLE");
  EXPECT_EQ(typeOf(u"first_staff"), "VIEW");
  EXPECT_EQ(names.size(), list.size());
  EXPECT_LT(std::find(names.begin(), names.end(), CString(u"staff list")),
            std::find(names.begin(), names.end(), CString(u"first_staff")))
      << "tables before views";

  std::vector<CString> columns;
  ASSERT_TRUE(m_connect->GetColumnNames(u"staff list", columns));
  EXPECT_EQ(columns, (std::vector<CString>{u"id", u"name", u"hired"}));

  const struct {
    const char16_t* table;
    long maxRows;
    size_t rows;
  } previews[] = {{u"staff list", 2, 2}, {u"staff list", 5, 3}, {u"staff list", 0, 1}, {u"staff list", -1, 3}, {u"odd\"name", 30, 1}};
  for (const auto& row : previews) {
    CTablePreview preview;
    ASSERT_TRUE(m_connect->FillTablePreview(&preview, row.table, u"TABLE", row.maxRows)) << ToUtf8(CString(row.table).str());
    EXPECT_EQ(preview.rows.size(), row.rows) << ToUtf8(CString(row.table).str()) << " " << row.maxRows;
  }
  CTablePreview preview;
  ASSERT_TRUE(m_connect->FillTablePreview(&preview, u"staff list", u"TABLE", 3));
  ASSERT_EQ(preview.rows.size(), 3u);
  EXPECT_EQ(preview.rows[0], (std::vector<CString>{u"1", u"Ada", u""}));
  EXPECT_EQ(preview.rows[2][1], CString()) << "a null shows empty";
  EXPECT_EQ(preview.rows[1][2].Left(10), CString(u"2020-03-01"));
  EXPECT_FALSE(m_connect->FillTablePreview(nullptr, u"staff list", u"TABLE", 3));
  EXPECT_TRUE(m_messages.shown.empty()) << m_messages.shown.front();
}

// The same source named through MSDASQL, its ODBC string in the extended properties.
TEST_P(ServerConnectTest, AnOleDbTextThroughMsdasqlReachesTheSameSource) {
  ISQLServerConnect* oleDb = g_fnCreateIOLEDBConnect(
      FromUtf8("Provider=MSDASQL;Extended Properties=\"" + OdbcText() + "\"").GetString(),
      IsPostgres() ? u"postgres" : u"", u"pa;ss}");
  ASSERT_TRUE(oleDb) << (m_messages.shown.empty() ? "" : m_messages.shown.back());
  std::vector<CString> columns;
  EXPECT_TRUE(oleDb->GetColumnNames(u"staff list", columns));
  EXPECT_EQ(columns, (std::vector<CString>{u"id", u"name", u"hired"}));
  oleDb->Release();
}

TEST_P(ServerConnectTest, FailuresAreShownAsDatabaseErrors) {
  CTablePreview preview;
  EXPECT_FALSE(m_connect->FillTablePreview(&preview, u"no such table", u"TABLE", 3));
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].rfind("DatabaseError: src=", 0), 0u) << m_messages.shown[0];
  m_messages.shown.clear();
  EXPECT_EQ(g_fnCreateIOLEDBConnect(u"DRIVER={No Such Driver}", u"", u""), nullptr);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].rfind("DatabaseError: src=ODBC, descr=", 0), 0u) << m_messages.shown[0];
  m_messages.shown.clear();
  EXPECT_EQ(g_fnCreateIOLEDBConnect(u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=staff.accdb", u"", u""), nullptr);
  EXPECT_EQ(m_messages.shown, std::vector<std::string>{"DatabaseError: src=OLE DB, descr=the OLE DB provider "
                                                       "\"Microsoft.ACE.OLEDB.12.0\" has no ODBC form here"});
  m_messages.shown.clear();
  // The tests' driver set-up has no SQL Server driver.
  EXPECT_EQ(g_fnCreateISQLServerConnect(u"db1", u"sa", u"secret", false), nullptr);
  EXPECT_EQ(m_messages.shown, std::vector<std::string>{"DatabaseError: src=ODBC, descr=no SQL Server driver is installed"});
}

INSTANTIATE_TEST_SUITE_P(OdbcBackends, ServerConnectTest, ::testing::Values(EBackend::SqliteOdbc, EBackend::Postgres),
                         BackendName);

}  // namespace

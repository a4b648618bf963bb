// The Oracle kind of the connection wizard. Without a client (this machine, or a library that
// lacks one of the calls) every statement fails with the client message; on the tests' stand-in
// client (testsupport/oci, on the library path of the test's own CTest entry) the tables and
// views, the described columns and their buffers, the row limits, a refused logon or log-off, the
// preview and the ".ora" file.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "import/connection/COracleWizardData.h"
#include "platform/Secret.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "wizard/connection/CConnectionWizardSheet.h"

namespace {

namespace fs = std::filesystem;

const std::string kNoClient =
    "Your Oracle client software is inaccessible.\nPlease insure your Oracle client is installed properly and try again.";

// The stand-in's record of the buffer sizes it was given, when it is the client loaded.
using DefineSizesFn = int (*)(int*, int);
DefineSizesFn StandIn() {
  void* module = ::dlopen("libclntsh.so", RTLD_NOW | RTLD_NOLOAD);
  return module ? reinterpret_cast<DefineSizesFn>(::dlsym(module, "ZtOciDefineSizes")) : nullptr;
}

TEST(OracleWizardDataTest, WithoutAClientEveryStatementFailsWithTheClientMessage) {
  COracleWizardData data(u"");
  if (data.Client().IsClientLoaded()) GTEST_SKIP() << "a whole client is on the library path";
  EXPECT_FALSE(data.IsClientAvailable());
  EXPECT_FALSE(data.Connect());
  EXPECT_EQ(ToUtf8(data.m_strError.str()), kNoClient);
  EXPECT_FALSE(data.LoadTables());
  EXPECT_EQ(data.BuildDefaultQuery(u"EMP"), CString(u"SELECT * FROM EMP"));
  EXPECT_EQ(data.BuildDefaultQuery(u"Staff List"), CString(u"SELECT * FROM \"Staff List\""));
  // The sheet builds no pages and says why.
  std::vector<std::string> shown;
  CMessageBoxScript boxes{[&](const MessageBoxRequest& box) {
    shown.push_back(ToUtf8(box.text.str()));
    return IDOK;
  }};
  CConnectionWizardSheet sheet(u"", kSourceOracle, u"Oracle Wizard");
  EXPECT_EQ(sheet.GetPageCount(), 0);
  EXPECT_EQ(shown, std::vector<std::string>{kNoClient});
}

struct OracleStandInTest : ::testing::Test {
  fs::path folder, database;
  DefineSizesFn sizes = nullptr;

  void SetUp() override {
    if (!COracleWizardData(u"").IsClientAvailable() || !(sizes = StandIn()))
      GTEST_SKIP() << "the stand-in client is on the library path of its own CTest entry only";
    char pattern[] = "/tmp/zt-oracle-XXXXXX";
    folder = ::mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    database = folder / "orcl.sqlite";
    Sql("CREATE TABLE users (name TEXT, password TEXT);"
        "INSERT INTO users VALUES ('scott', 'ti;ger');"
        "CREATE TABLE emp (id INTEGER, name VARCHAR(200), code VARCHAR(10), boss INTEGER);"
        "INSERT INTO emp VALUES (1, 'Ada', 'A1', NULL), (2, 'Ben', NULL, 1), (3, 'Cy', 'C3', 1);"
        "CREATE TABLE USER_TABLES (TABLE_NAME TEXT); INSERT INTO USER_TABLES VALUES ('EMP'), ('DEPT');"
        "CREATE TABLE USER_VIEWS (VIEW_NAME TEXT); INSERT INTO USER_VIEWS VALUES ('BOSSES');");
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }
  void Sql(const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  void LogOn(COracleWizardData& data, const char16_t* password = u"ti;ger") {
    data.m_strServer = FromUtf8(database.string());
    data.m_strUser = u"scott";
    data.m_strPassword = password;
  }
  std::vector<int> Sizes() {
    int out[64];
    const int count = sizes(out, 64);
    return std::vector<int>(out, out + std::min(count, 64));
  }
};

TEST_F(OracleStandInTest, TablesViewsColumnsAndTheirBuffers) {
  COracleWizardData data(u"");
  LogOn(data);
  ASSERT_TRUE(data.Connect()) << ToUtf8(data.m_strError.str());
  ASSERT_TRUE(data.LoadTables());
  EXPECT_EQ(data.m_tables.names, (std::vector<CString>{u"EMP", u"DEPT", u"BOSSES"}));
  EXPECT_EQ(data.m_tables.types, (std::vector<int>{kDataTable, kDataTable, kDataView}));
  // The widest column, at least 80 bytes, and one more for the zero.
  const struct {
    const char16_t* query;
    std::vector<CString> columns;
    int buffer;
  } described[] = {{u"SELECT name, code FROM emp", {u"name", u"code"}, 201}, {u"SELECT code FROM emp", {u"code"}, 81}};
  for (const auto& c : described) {
    const size_t before = Sizes().size();
    data.m_strQueryText[ICommonConnectionWizardData::kDataQuery] = c.query;
    ASSERT_TRUE(data.LoadColumns()) << ToUtf8(data.m_strError.str());
    EXPECT_EQ(data.m_arrColumns, c.columns);
    const std::vector<int> given = Sizes();
    ASSERT_EQ(given.size(), before + c.columns.size());
    for (size_t i = before; i < given.size(); ++i) EXPECT_EQ(given[i], c.buffer) << ToUtf8(CString(c.query).str());
  }
}

TEST_F(OracleStandInTest, RowLimitsNullsAndFailures) {
  COracleWizardData data(u"");
  LogOn(data);
  const struct {
    int limit;
    size_t rows;
  } limits[] = {{-1, 3}, {0, 0}, {5, 3}, {2, 2}};
  for (const auto& c : limits) {
    std::vector<CString> columns;
    CStringArrayPtrArray rows;
    ASSERT_TRUE(data.RunStatement(u"SELECT id, code FROM emp ORDER BY id", columns, rows, c.limit)) << ToUtf8(data.m_strError.str());
    EXPECT_EQ(rows.size(), c.rows) << c.limit;
    if (c.rows >= 2) EXPECT_EQ((*rows[1]), (std::vector<CString>{u"2", u""})) << "a NULL is empty";
  }
  const struct {
    const char* what;
    const char16_t* password;
    const char16_t* statement;
    const char* error;
  } failures[] = {
      {"a wrong password", u"tiger", u"", "Cannot open database connection: ORA-01017: invalid username/password; logon denied"},
      {"a statement the server refuses", u"ti;ger", u"SELECT * FROM nowhere", "Can't obtain fields info: ORA-00942: no such table: nowhere"},
  };
  for (const auto& c : failures) {
    LogOn(data, c.password);
    std::vector<CString> columns;
    CStringArrayPtrArray rows;
    EXPECT_FALSE(data.RunStatement(c.statement, columns, rows, -1)) << c.what;
    EXPECT_EQ(ToUtf8(data.m_strError.str()), c.error) << c.what;
  }
  LogOn(data);
  Sql("CREATE TABLE logoff_fails (x INTEGER)");
  EXPECT_FALSE(data.Connect()) << "a failed log-off fails what went well";
  EXPECT_EQ(ToUtf8(data.m_strError.str()), "Can't logoff from server: ORA-03113: end-of-file on communication channel");
}

constexpr DLGITEMTEMPLATE kOraclePreviewItems[] = {{EDlgItemKind::ListView, 1, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kOraclePreviewDialog{0, u"Preview", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kOraclePreviewItems,
                                     std::size(kOraclePreviewItems)};

// The columns to import under their display names and the full name, then the file, its password
// sealed, read back whole.
TEST_F(OracleStandInTest, ThePreviewAndTheSavedFile) {
  COracleWizardData data(u"");
  LogOn(data);
  data.m_strQueryText[ICommonConnectionWizardData::kDataQuery] = u"SELECT id, name, code FROM emp ORDER BY id";
  data.m_strQueryText[ICommonConnectionWizardData::kFieldsQuery] = u"SELECT 'name', 'Person'";
  data.m_arrFieldsToImport = {u"NAME", u"code"};
  data.m_strNamePart1 = u"name";
  data.m_strNamePart3 = u"id";
  CDialog dialog(kOraclePreviewDialog);
  dialog.Create();
  CListCtrl list(dialog.GetDlgItem(1)->GetSafeHwnd());
  ASSERT_TRUE(data.FillPreview(list, 2)) << ToUtf8(data.m_strError.str());
  ASSERT_EQ(list.GetColumnCount(), 3);
  ASSERT_EQ(list.GetItemCount(), 2);
  std::vector<std::string> cells;
  for (int column = 0; column < 3; ++column) cells.push_back(ToUtf8(list.GetItemText(1, column).str()));
  EXPECT_EQ(cells, (std::vector<std::string>{"Ben", "", "Ben  2"}));
  dialog.DestroyWindow();

  CMessageBoxScript boxes{[](const MessageBoxRequest&) { return IDYES; }};
  CString path = FromUtf8((folder / "staff.ora").string());
  ASSERT_TRUE(data.SaveConnectionFile(path, true));
  const dbadapter::CIniFile file(path);
  ASSERT_NE(file.GetSection(u"CONNECT"), nullptr);
  EXPECT_EQ(file.GetSection(u"CONNECT")->GetValue(u"Server"), FromUtf8(database.string()));
  EXPECT_EQ(file.GetSection(u"CONNECT")->GetValue(u"User"), CString(u"scott"));
  EXPECT_TRUE(secret::IsSealed(ToUtf8(file.GetSection(u"CONNECT")->GetValue(u"Password").str())));
  EXPECT_EQ(file.GetSection(u"SCHEMA")->GetValue(u"DataQuery"), CString(u"staff.sql"));
  const COracleWizardData loaded(path);
  EXPECT_EQ(loaded.m_strPassword, CString(u"ti;ger"));
  EXPECT_EQ(loaded.m_strTable, CString(u"emp"));
  // The client being there, the sheet builds the Oracle pages.
  CConnectionWizardSheet sheet(u"", kSourceOracle, u"Oracle Wizard");
  EXPECT_EQ(sheet.GetPageCount(), 3);
}

}  // namespace

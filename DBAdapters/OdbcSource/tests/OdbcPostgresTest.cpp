// The ODBC adapter over PostgreSQL through psqlODBC, on the server the tests' fixture started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "NullHost.h"
#include "OdbcFixture.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "platform/Secret.h"
#include "OdbcValues.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "DBAdapters/ConnectionString.h"
#include "vlx/XChFieldDef.h"

namespace {

namespace fs = std::filesystem;

struct OdbcPostgresTest : OdbcFixture {
  std::string port, password;

  void SetUp() override {
    OdbcFixture::SetUp();
    const char* state = std::getenv("ZT_ODBC_PG_STATE");
    std::ifstream file(state ? state : "");
    std::string folder;
    if (!std::getline(file, folder) || !std::getline(file, port) || !std::getline(file, password))
      GTEST_SKIP() << "no PostgreSQL server was started for these tests";
  }
  Entries Connect(const std::string& pwd) const {
    return {{"Driver", "PostgreSQL Unicode"}, {"Server", "127.0.0.1"}, {"Port", port}, {"Database", "staffdb"},
            {"UID", "reader"}, {"PWD", pwd}};
  }
  CString Attributes() const {
    return FromUtf8("Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" + port + ";Database=staffdb;UID=reader;PWD=") +
           dbadapter::QuoteConnectionValue(FromUtf8(password));
  }
  int Rows(const std::string& query) {
    CDatabase connection;
    EXPECT_TRUE(connection.OpenEx(Attributes()));
    CRecordset rows(&connection);
    rows.Open(CRecordset::forwardOnly, FromUtf8(query));
    CString count;
    rows.GetFieldValue(0, count);
    return std::stoi(ToUtf8(count.str()));
  }
  XPtr<XChFieldDef> Field(LONG id) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    return field;
  }
};

// The password holds ";" and "}" and still connects; the statements around the import run.
TEST_F(OdbcPostgresTest, FiftyTypedRowsWithStatementsAround) {
  const std::vector<std::pair<std::string, std::string>> queries = {
      {"pre.sql", "INSERT INTO runs VALUES ('before')"},
      {"d.sql", "SELECT id, name, title, managerid, hired, badge, salary FROM staff ORDER BY id"},
      {"post.sql", "INSERT INTO runs VALUES ('after')"}};
  const Entries schema = {{"DataQuery", "d.sql"}, {"PreImportQuery", "pre.sql"}, {"PostImportQuery", "post.sql"},
                          {"FldPosition", "id"}, {"FldReportsTo", "managerid"}, {"FieldsToImport", "name,title,hired,badge,salary"},
                          {"FieldsTimeFormat", "hired(dd.MM.yyyy)"}};
  ASSERT_TRUE(Import(Define(Connect(password), schema, queries))) << ::testing::PrintToString(Messages());
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), 50u);
  EXPECT_EQ(records[6].find("7|Person 7||3|"), 0u) << "a NULL title is empty: " << records[6];
  EXPECT_NE(records[0].find("|02.01.2000|9007199254740991|100"), std::string::npos) << records[0];
  const LONG schemas[] = {odbcvalue::kNumberSchema, odbcvalue::kTextSchema, odbcvalue::kTextSchema, odbcvalue::kNumberSchema,
                          odbcvalue::kDateSchema, odbcvalue::kTextSchema, odbcvalue::kNumberSchema};
  for (LONG id = 1; id <= 7; ++id) EXPECT_EQ(Field(id)->GetSchema(), schemas[id - 1]) << FieldName(id);
  CAmountStyle amount(CAmountStyle::M_NUM_DIGITS);
  ASSERT_TRUE(Field(1)->GetAmountStyle(amount));
  EXPECT_EQ(amount.numDigits, 0);
  CDateTimeStyle format;
  ASSERT_TRUE(Field(5)->GetDateTimeStyle(format));
  EXPECT_EQ(Narrow(format.dateTimeFormat.GetText()), "dd.MM.yyyy");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM runs"), 2);

  Fresh();
  manager->SetImportLimit(5);
  ASSERT_TRUE(Import(Define(Connect(password), {{"DataQuery", "d.sql"}}, queries)));
  EXPECT_EQ(Records().size(), 5u);
}

// The server runs every statement of a text: a query followed by another statement is not taken
// for a query, from any of the definition's files others may change.
TEST_F(OdbcPostgresTest, AQueryWithAnotherStatementBehindFromASharedFileIsRefused) {
  const struct {
    const char* what;
    const char* key;
    const char* statement;
    bool imported;
  } cases[] = {
      {"before", "PreImportQuery", "SELECT 1; DELETE FROM staff", false},
      {"field names", "FieldsQuery", "select 'x', 'y' ;\n/* the rest */ DELETE FROM staff", false},
      {"data", "DataQuery", "SELECT id, name FROM staff;DELETE FROM staff;", false},
      {"one query", "DataQuery", "SELECT id, name FROM staff WHERE name <> ';' -- ; DELETE\n;", true},
  };
  for (const auto& c : cases) {
    Fresh();
    const bool data = std::string(c.key) == "DataQuery";
    const Entries schema = data ? Entries{{"DataQuery", "s.sql"}} : Entries{{"DataQuery", "d.sql"}, {c.key, "s.sql"}};
    const auto definition = Define(Connect(password), schema, {{"d.sql", "SELECT id, name FROM staff"}, {"s.sql", c.statement}});
    ::chmod(definition.c_str(), 0664);
    EXPECT_EQ(Import(definition), c.imported) << c.what << ::testing::PrintToString(Messages());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM staff"), 50) << c.what;
  }
}

TEST_F(OdbcPostgresTest, AWrongPasswordIsReportedWithTheServersText) {
  EXPECT_FALSE(Import(Define(Connect("wrong;pass"), {{"DataQuery", "d.sql"}})));
  EXPECT_TRUE(HasMessage("Database connection error!\nDB Exception: ")) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(HasMessage("password authentication failed")) << ::testing::PrintToString(Messages());
  for (const std::string& text : Messages()) EXPECT_EQ(text.find("wrong;pass"), std::string::npos) << text;
}

// The command line imports the table through the plug-in, the password sealed in the definition;
// a group-writable definition's DELETE before the import is refused and the table keeps its rows.
TEST_F(OdbcPostgresTest, TheProgramImportsAChartAndRefusesAStatementOthersMayChange) {
  program::CProgramFolders folders;
  // The program opens the password with the key of its own settings folder.
  setenv("XDG_CONFIG_HOME", (folders.Root() / "config").c_str(), 1);
  std::string sealed;
  ASSERT_TRUE(secret::Seal(password, sealed));
  const auto define = [&](const std::string& name, bool withDelete) {
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    for (const auto& [key, value] : Connect(sealed)) connect->Append({FromUtf8(key), FromUtf8(value)});
    auto schema = std::make_unique<dbadapter::CIniSection>(u"SCHEMA");
    for (const auto& [key, value] : Entries{{"DataQuery", "d.sql"}, {"FldPosition", "id"}, {"FldReportsTo", "managerid"},
                                            {"FieldsToImport", "name,title"}})
      schema->Append({FromUtf8(key), FromUtf8(value)});
    if (withDelete) schema->Append({u"PreImportQuery", u"pre.sql"});
    file.SetSection(std::move(connect));
    file.SetSection(std::move(schema));
    const fs::path path = folders.Root() / name;
    EXPECT_TRUE(file.Save(FromUtf8(path.string())));
    return path;
  };
  ASSERT_TRUE(dbadapter::SaveQueryText(u"SELECT id, name, title, managerid FROM staff WHERE id <= 7 ORDER BY id",
                                       FromUtf8((folders.Root() / "d.sql").string()), false));
  ASSERT_TRUE(dbadapter::SaveQueryText(u"DELETE FROM staff", FromUtf8((folders.Root() / "pre.sql").string()), false));
  define("staff.odbc", false);
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.odbc", "staff.ztx"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  CNullHost host;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  EXPECT_EQ(chart.Tree(), "Person 1(Person 2(Person 4 Person 5) Person 3(Person 6 Person 7))");
  chart.ExpectInkAtEveryBox(folders.Root() / "staff.png", "odbc-import-", "postgres");

  ::chmod(define("shared.odbc", true).c_str(), 0664);
  const program::Outcome refused = folders.Run({"-q", "-i", "shared.odbc", "shared.ztx"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("may be changed by other users"), std::string::npos) << refused.errors;
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM staff"), 50);
}

}  // namespace

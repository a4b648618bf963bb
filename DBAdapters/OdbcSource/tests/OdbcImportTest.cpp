// The ODBC adapter over SQLite through its ODBC driver, run as the import manager runs it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OdbcFixture.h"
#include "OdbcValues.h"
#include "RefreshProgressRecorder.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "platform/Secret.h"
#include "vlx/XChFieldDef.h"

namespace {

struct OdbcImportTest : OdbcFixture {
  XPtr<XChFieldDef> Field(LONG id) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    return field;
  }
  int Decimals(LONG id) {
    CAmountStyle amount(CAmountStyle::M_NUM_DIGITS);
    return Field(id) && Field(id)->GetAmountStyle(amount) ? amount.numDigits : -1;
  }
  std::string DateFormat(LONG id) {
    CDateTimeStyle format;
    return Field(id) && Field(id)->GetDateTimeStyle(format) ? Narrow(format.dateTimeFormat.GetText()) : "";
  }
};

TEST_F(OdbcImportTest, ColumnsAreTypedAndRowsBecomePersons) {
  Staff();
  const auto definition = Define(SqliteConnect(),
                                 {{"DataQuery", "data.sql"},
                                  {"FldPosition", "id"},
                                  {"FldReportsTo", "managerid"},
                                  {"FieldsToImport", " name, title,HIRED,badge, managerid ,"},
                                  {"FieldsTimeFormat", "hired(dd.MM.yyyy), name(x), junk"}},
                                 {{"data.sql", "-- every column\nSELECT id, name, title, managerid, hired, badge, salary\nFROM staff ORDER BY id"}});
  ASSERT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(manager->GetParamBool(adapterparam::kAdapterRan, -1));
  EXPECT_EQ(manager->GetParamLong(adapterparam::kIdField, -1), 1);
  EXPECT_EQ(manager->GetParamLong(adapterparam::kManagerIdField, -1), 4);
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), 4u);
  // The 8-byte integer comes whole, as text; NULLs are empty values.
  EXPECT_NE(records[0].find("Ada Head|Chief||"), std::string::npos) << records[0];
  EXPECT_NE(records[0].find("9007199254740993"), std::string::npos) << records[0];
  EXPECT_NE(records[2].find("Cy Low||1|||"), std::string::npos) << records[2];
  EXPECT_EQ(FieldName(7), "salary");
  const struct {
    LONG id;
    LONG schema;
  } schemas[] = {{1, odbcvalue::kNumberSchema}, {2, odbcvalue::kTextSchema}, {5, odbcvalue::kDateSchema},
                 {6, odbcvalue::kTextSchema}, {7, odbcvalue::kNumberSchema}};
  for (const auto& expected : schemas) {
    ASSERT_TRUE(Field(expected.id)) << expected.id;
    EXPECT_EQ(Field(expected.id)->GetSchema(), expected.schema) << FieldName(expected.id);
  }
  EXPECT_EQ(Decimals(1), 0) << "integer columns get no decimals";
  EXPECT_EQ(DateFormat(5), "dd.MM.yyyy");
  EXPECT_EQ(DateFormat(2), "") << "a format for a text column does nothing";
  // Listed columns and the id are imported (any case); the manager's id links, even when listed.
  CImportFieldTable table;
  ASSERT_TRUE(table.Load(manager.get(), project.get()));
  const bool excluded[] = {false, false, false, true, false, false, true};
  for (LONG id = 1; id <= 7; ++id) EXPECT_EQ(table.GetEntry(id).kind == 2, excluded[id - 1]) << FieldName(id);
}

// The settings that shape what is read: the limit, field names from a query, the full name, and
// where the query files are.
TEST_F(OdbcImportTest, SettingsShapeTheRecords) {
  const struct {
    const char* what;
    int limit;
    Entries schema;
    std::vector<std::pair<std::string, std::string>> queries;
    std::vector<std::string> records;
    std::string secondField;
  } cases[] = {
      {"limit 2 reads two", 2, {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT id, name FROM staff ORDER BY id"}},
       {"1|Ada Head", "2|Ben Side"}, "name"},
      {"no limit", -1, {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT id, name FROM staff WHERE id > 2 ORDER BY id"}},
       {"3|Cy Low", "4|Di Deep"}, "name"},
      {"field names", -1, {{"DataQuery", "d.sql"}, {"FieldsQuery", "f.sql"}},
       {{"d.sql", "SELECT id, name FROM staff WHERE id = 1"}, {"f.sql", "SELECT ' name ', 'Full name' UNION SELECT 'x', 'y'"}},
       {"1|Ada Head"}, "Full name"},
      {"full name", -1, {{"DataQuery", "d.sql"}, {"FieldsFullName", "first, title"}},
       {{"d.sql", "SELECT first, title FROM staff ORDER BY id"}},
       {"Ada|Chief|Ada Chief", "|Clerk|Clerk", "Cy||Cy", "Di|Aide|Di Aide"}, "title"},
      {"relative folder", 1, {{"QueryDir", ".\\q\\"}, {"DataQuery", "d.sql"}}, {{"q/d.sql", "SELECT id, title FROM staff"}},
       {"1|Chief"}, "title"},
  };
  for (const auto& c : cases) {
    Fresh();
    std::filesystem::remove(database);
    Staff();
    manager->SetImportLimit(c.limit);
    ASSERT_TRUE(Import(Define(SqliteConnect(), c.schema, c.queries))) << c.what << ::testing::PrintToString(Messages());
    EXPECT_EQ(Records(), c.records) << c.what;
    EXPECT_EQ(FieldName(2), c.secondField) << c.what;
  }
}

// Each failure ends the import with its report; a failing column names query only loses the names.
TEST_F(OdbcImportTest, FailuresAreReportedWithTheDriversText) {
  const struct {
    const char* what;
    Entries schema;
    std::vector<std::pair<std::string, std::string>> queries;
    bool result;
    std::vector<std::string> reported;
    int rowsLeft;
  } cases[] = {
      {"bad data query", {{"DataQuery", "d.sql"}}, {{"d.sql", "SELECT id FROM nowhere"}}, false,
       {"Couldn't execute data import query!\nDB Exception: ", "[SQLite]no such table", "Check data import query text in the"}, 4},
      {"no data query file", {{"DataQuery", "missing.sql"}}, {}, false,
       {"Couldn't open the file \"", "missing.sql\" with data import query", "Check DataQuery parameter value"}, 4},
      {"failing pre-import", {{"DataQuery", "d.sql"}, {"PreImportQuery", "pre.sql"}},
       {{"d.sql", "SELECT id FROM staff"}, {"pre.sql", "DELETE FROM nowhere"}}, false,
       {"Couldn't execute pre-import query!", "Check pre-import query text"}, 4},
      {"failing names query", {{"DataQuery", "d.sql"}, {"FieldsQuery", "f.sql"}},
       {{"d.sql", "SELECT id FROM staff"}, {"f.sql", "SELECT broken FROM"}}, true, {"Couldn't execute column names query!"}, 4},
      {"no rows, post-import still runs", {{"DataQuery", "d.sql"}, {"PostImportQuery", "post.sql"}},
       {{"d.sql", "SELECT id FROM staff WHERE id > 9"}, {"post.sql", "DELETE FROM staff WHERE id = 4"}}, false,
       {"Possible access rights problem\nImported data set is invalid"}, 3},
      {"failing post-import", {{"DataQuery", "d.sql"}, {"PostImportQuery", "post.sql"}},
       {{"d.sql", "SELECT id FROM staff"}, {"post.sql", "UPDATE nowhere SET a = 1"}}, false,
       {"Couldn't execute post-import query!", "Check post-import query text"}, 4},
      {"no DataQuery key", {{"FldPosition", "id"}}, {}, false, {}, 4},
  };
  for (const auto& c : cases) {
    Fresh();
    std::filesystem::remove(database);
    Staff();
    EXPECT_EQ(Import(Define(SqliteConnect(), c.schema, c.queries)), c.result) << c.what;
    for (const std::string& part : c.reported) EXPECT_TRUE(HasMessage(part)) << c.what << ": " << part << ::testing::PrintToString(Messages());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff"), c.rowsLeft) << c.what;
    if (std::string(c.what) == "failing names query") EXPECT_EQ(FieldName(1), "id");
  }
}

// A connection that fails reports the attributes with the password hidden.
TEST_F(OdbcImportTest, AFailedConnectionHidesThePassword) {
  const auto definition = Define({{"DRIVER", "NoSuchDriver"}, {"UID", "reader"}, {"PWD", "s3cret;x"}}, {{"DataQuery", "d.sql"}});
  manager->PutParamBool(adapterparam::kAdapterRan, false, -1);
  EXPECT_FALSE(Import(definition));
  EXPECT_FALSE(manager->GetParamBool(adapterparam::kAdapterRan, -1)) << "the open's test failed";
  EXPECT_TRUE(HasMessage("Database connection error!\nDB Exception: ")) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(HasMessage("Connection string: \"DRIVER=NoSuchDriver;UID=reader;PWD=****\"")) << ::testing::PrintToString(Messages());
  for (const std::string& text : Messages()) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

// A statement that changes data runs from files that only the user may change; from others, a
// run without a user refuses it, and the table keeps its rows. The rule is one for every
// statement of the definition: run before or after the import, reading field names or data.
TEST_F(OdbcImportTest, AStatementOthersMayChangeIsRefusedWithoutAUser) {
  const struct {
    const char* what;
    const char* key;
    const char* statement;
    mode_t definitionMode;
    mode_t statementMode;
    bool imported;
    int rowsLeft;
  } cases[] = {
      {"own files", "PreImportQuery", "DELETE FROM staff WHERE id = 4", 0600, 0600, true, 3},
      {"group may write the definition", "PreImportQuery", "DELETE FROM staff", 0660, 0600, false, 4},
      {"others may write the statement", "PreImportQuery", "DELETE FROM staff", 0600, 0602, false, 4},
      {"after the import", "PostImportQuery", "DELETE FROM staff", 0600, 0602, false, 4},
      {"a query runs from any file", "PreImportQuery", " select 1", 0666, 0666, true, 4},
      {"the field names", "FieldsQuery", "DELETE FROM staff", 0660, 0600, false, 4},
      {"the data", "DataQuery", "DELETE FROM staff", 0600, 0602, false, 4},
      {"a query with a semicolon", "DataQuery", "SELECT id, ';' FROM staff;", 0666, 0666, true, 4},
  };
  for (const auto& c : cases) {
    Fresh();
    std::filesystem::remove(database);
    Staff();
    const bool data = std::string(c.key) == "DataQuery";
    const Entries schema = {{"DataQuery", data ? "s.sql" : "d.sql"}, {c.key, "s.sql"}};
    const auto definition = Define(SqliteConnect(), data ? Entries{{"DataQuery", "s.sql"}} : schema,
                                   {{"d.sql", "SELECT id FROM staff"}, {"s.sql", c.statement}});
    ::chmod(definition.c_str(), c.definitionMode);
    ::chmod((folder / "s.sql").c_str(), c.statementMode);
    EXPECT_EQ(Import(definition), c.imported) << c.what << ::testing::PrintToString(Messages());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff"), c.rowsLeft) << c.what;
  }
}

// A definition that asks for a logon: without a user only a logon stored in it serves; the
// password, stored sealed, reaches the driver braced.
TEST_F(OdbcImportTest, ALogonWithoutAUserNeedsAStoredOne) {
  Staff();
  std::string sealed;
  ASSERT_TRUE(secret::Seal("pa;ss}", sealed));
  const Entries schema = {{"AskLogin", "yes"}, {"DataQuery", "d.sql"}};
  const std::vector<std::pair<std::string, std::string>> queries = {{"d.sql", "SELECT id FROM staff"}};

  Entries connect = SqliteConnect();
  manager->PutParamBool(adapterparam::kAdapterRan, false, -1);
  EXPECT_FALSE(Import(Define(connect, schema, queries)));
  EXPECT_FALSE(manager->GetParamBool(adapterparam::kAdapterRan, -1));

  Fresh();
  connect.insert(connect.end(), {{"UID", "reader"}, {"PWD", sealed}});
  const auto definition = Define(connect, schema, queries);
  EXPECT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Narrow(manager->GetParamValueW(adapterparam::kPassword, -1)), "pa;ss}");
  COdbcSourceDmShell shell(manager.get());
  ASSERT_TRUE(shell.Open(FromUtf8(definition.string())));
  shell.Run(false);
  const std::string text = Narrow(shell.ConnectionText(false));
  EXPECT_NE(text.find(";UID=reader;PWD={pa;ss}}}"), std::string::npos) << text;
}

// The data source's entry leads the connection text; a last bare key keeps its "=" only for the
// import; the driver's completed attributes join the definition in memory, never on disk.
TEST_F(OdbcImportTest, TheConnectionTextLeadsWithTheDataSource) {
  Staff();
  const auto definition = Define({{"Timeout", "2000"}, {"DRIVER", "SQLite3"}, {"DSN", "StaffDsn"}, {"PWD", ""}},
                                 {{"DataQuery", "d.sql"}},
                                 {{"d.sql", "SELECT id, name FROM staff WHERE id = 2"}});
  COdbcSourceDmShell shell(manager.get());
  EXPECT_EQ(Narrow(shell.ConnectionText(true)), "");
  ASSERT_TRUE(shell.Open(FromUtf8(definition.string()))) << ::testing::PrintToString(Messages());
  const std::string test = Narrow(shell.ConnectionText(true)), import = Narrow(shell.ConnectionText(false));
  EXPECT_EQ(test.rfind("DSN=StaffDsn;Timeout=2000;PWD", 0), 0u) << test;
  EXPECT_EQ(import.rfind("DSN=StaffDsn;Timeout=2000;PWD=", 0), 0u) << import;
  EXPECT_EQ(import.find("DRIVER"), std::string::npos) << "the data source names its driver";
  EXPECT_EQ(Narrow(shell.Definition().GetSection(u"CONNECT")->GetValue(u"Database")), database.string());
  EXPECT_TRUE(shell.Run(true));
  EXPECT_EQ(Records(), std::vector<std::string>{"2|Ben Side"});
  dbadapter::CIniFile onDisk(FromUtf8(definition.string()));
  EXPECT_EQ(onDisk.GetSection(u"CONNECT")->GetCount(), 4);
}

// A refresh of a chart shows each row on the main program's progress display, and its abort ends
// the import with the abort, for the refresh to stop.
TEST_F(OdbcImportTest, ARefreshCountsTheRowsAndItsAbortEndsTheImport) {
  Staff();
  const auto definition = Define(SqliteConnect(), {{"DataQuery", "data.sql"}, {"FieldsToImport", "name"}},
                                 {{"data.sql", "SELECT id, name FROM staff ORDER BY id"}});
  const auto refresh = [&] {
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_nTarget = EIPTarget(100);
    manager->SetIPInfo(info);
  };
  {
    refresh();
    CRefreshProgressRecorder progress;
    ASSERT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"start 'Importing Data...' indefinite", "count 1", "count 2",
                                                        "count 3", "count 4"}));
    EXPECT_EQ(Records().size(), 4u);
  }
  Fresh();
  refresh();
  CRefreshProgressRecorder progress;
  CRPSingleton::instance().Abort();
  EXPECT_THROW(Import(definition), CRefreshAbortException);
  EXPECT_EQ(progress.calls, std::vector<std::string>{"start 'Importing Data...' indefinite"});
  EXPECT_FALSE(HasMessage("Unexpected error") || HasMessage("Couldn't")) << "an abort is not a failure to report";
}

}  // namespace

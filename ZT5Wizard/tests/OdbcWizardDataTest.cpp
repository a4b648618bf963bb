// The ODBC connection wizard's data over the tests' ODBC set-up and a SQLite table: data sources,
// tables and columns from the driver, and the ".odbc" file it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "OdbcTestSetUp.h"
#include "import/connection/COdbcWizardData.h"
#include "platform/Database.h"
#include "platform/Secret.h"
#include "platform/ui/MessageBox.h"

namespace {

namespace fs = std::filesystem;

struct OdbcWizardDataTest : ::testing::Test {
  fs::path folder;
  CMessageBoxScript boxes{[](const MessageBoxRequest&) { return IDYES; }};

  void SetUp() override {
    OdbcSetUpFolder();
    char pattern[] = "/tmp/zt-wizard-XXXXXX";
    folder = ::mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    CDatabase database;
    ASSERT_TRUE(database.OpenEx(Attributes()));
    database.ExecuteSQL(u"CREATE TABLE \"staff list\" (id INTEGER, name VARCHAR(20), managerid INTEGER)");
    database.ExecuteSQL(u"INSERT INTO \"staff list\" VALUES (1, 'Ada', NULL), (2, 'Ben', 1), (3, 'Cy', 1)");
    database.ExecuteSQL(u"CREATE VIEW chiefs AS SELECT id, name FROM \"staff list\" WHERE managerid IS NULL");
  }
  void TearDown() override { fs::remove_all(folder); }
  CString Attributes() const { return FromUtf8("DRIVER=SQLite3;Database=" + (folder / "staff.sqlite").string()); }
  std::string Ascii(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string text;
    for (size_t i = 2; i < bytes.size(); i += 2) text += bytes[i];
    return bytes.rfind("\xFF\xFE", 0) == 0 ? text : "no UTF-16 mark";
  }
};

TEST_F(OdbcWizardDataTest, SystemDataSourcesComeBeforeTheUsersOnes) {
  COdbcWizardData data(u"");
  std::vector<DSNData> sources;
  ASSERT_TRUE(data.ListDataSources(sources)) << ToUtf8(data.m_strError.str());
  std::vector<std::string> listed;
  for (const DSNData& source : sources)
    listed.push_back(ToUtf8(source.name.str()) + (source.m_bSystem ? " system " : " user ") + ToUtf8(source.description.str()));
  EXPECT_EQ(listed, (std::vector<std::string>{"StaffDsn system SQLite3", "Staff system SQLite3", "UserStaff user SQLite3",
                                               "Staff user PostgreSQL Unicode"}));
  std::vector<CString> drivers;
  ASSERT_TRUE(data.ListDrivers(drivers));
  EXPECT_EQ(drivers, (std::vector<CString>{u"SQLite3", u"PostgreSQL Unicode"}));
}

// Tables and views come from the catalogue; a name with a blank is quoted in its default query.
TEST_F(OdbcWizardDataTest, TablesColumnsAndTheCompletedConnection) {
  COdbcWizardData data(u"");
  data.ParseConnectString(Attributes());
  int opened = 0;
  ASSERT_TRUE(data.Connect(&opened)) << ToUtf8(data.m_strError.str());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(data.m_strDriver, CString(u"SQLite3")) << "the chosen driver stays";
  EXPECT_EQ(data.m_mapAttributes[u"Database"], FromUtf8((folder / "staff.sqlite").string()));
  ASSERT_TRUE(data.LoadTables()) << ToUtf8(data.m_strError.str());
  EXPECT_EQ(data.m_tables.names, (std::vector<CString>{u"staff list", u"chiefs"}));
  EXPECT_EQ(data.m_tables.types, (std::vector<int>{kDataTable, kDataView}));
  data.SetTable(u"staff list");
  EXPECT_EQ(data.m_strQueryText[ICommonConnectionWizardData::kDataQuery], CString(u"SELECT * FROM \"staff list\""));
  ASSERT_TRUE(data.LoadColumns()) << ToUtf8(data.m_strError.str());
  EXPECT_EQ(data.m_arrColumns, (std::vector<CString>{u"id", u"name", u"managerid"}));
  data.m_strQueryText[ICommonConnectionWizardData::kDataQuery] = u"SELECT id FROM nowhere";
  EXPECT_FALSE(data.LoadColumns());
  EXPECT_NE(data.m_strError.Find(u"no such table"), -1) << ToUtf8(data.m_strError.str());
}

// The file equals the reviewed one; a kept password is sealed; the file reads back the same.
TEST_F(OdbcWizardDataTest, TheSavedFileReadsBackAndKeepsThePasswordSealed) {
  COdbcWizardData data(u"");
  data.ParseConnectString(Attributes());
  data.m_strQueryFolder = FromUtf8(folder.string());
  data.m_bAskLogin = true;
  data.m_strFldPosition = u"id";
  data.m_strFldReportsTo = u"managerid";
  data.m_mapTimeFormats[u"hired"] = u"dd.MM.yyyy";
  data.m_arrFieldsToImport = {u"id", u"name"};
  data.m_strNamePart1 = u"first";
  data.m_strNamePart3 = u"last";
  data.m_strQueryText[ICommonConnectionWizardData::kPreImport] = u"UPDATE runs SET n = n + 1";
  data.m_strQueryFile[ICommonConnectionWizardData::kPostImport] = u"never.sql";
  data.m_strQueryText[ICommonConnectionWizardData::kDataQuery] = u"SELECT * FROM [staff list] WHERE id > 0";
  const fs::path saved = folder / "staff.odbc";
  ASSERT_TRUE(data.SaveConnectionFile(FromUtf8(saved.string()), true));
  std::string expected = Ascii(fs::path(ZT_TESTDATA) / "dbadapters" / "wizard-staff.odbc");
  for (size_t at; (at = expected.find("@FOLDER@")) != std::string::npos;) expected.replace(at, 8, folder.string());
  EXPECT_EQ(Ascii(saved), expected);
  EXPECT_FALSE(fs::exists(folder / "never.sql")) << "a query without text is not written";

  const COdbcWizardData loaded(FromUtf8(saved.string()));
  EXPECT_EQ(loaded.m_strTable, CString(u"staff list"));
  EXPECT_EQ(loaded.m_strNamePart2, CString(u"last"));
  EXPECT_EQ(loaded.m_strQueryText[ICommonConnectionWizardData::kPreImport], CString(u"UPDATE runs SET n = n + 1"));
  EXPECT_TRUE(loaded.m_bAskLogin);

  data.m_bAskLogin = false;
  data.m_strUser = u"reader";
  data.m_strPassword = u"pa;ss}";
  ASSERT_TRUE(data.SaveConnectionFile(FromUtf8(saved.string()), false));
  const dbadapter::CIniFile file(FromUtf8(saved.string()));
  const std::string stored = ToUtf8(file.GetSection(u"CONNECT")->GetValue(u"PWD").str());
  EXPECT_TRUE(secret::IsSealed(stored)) << stored;
  EXPECT_EQ(Ascii(saved).find("pa;ss}"), std::string::npos);
  EXPECT_EQ(COdbcWizardData(FromUtf8(saved.string())).m_strPassword, CString(u"pa;ss}"));
}

// The driver's own attributes come back through a data source that is gone afterwards.
TEST_F(OdbcWizardDataTest, ATemporaryDataSourceCompletesTheAttributesAndGoes) {
  COdbcWizardData data(u"");
  data.m_strDriver = u"{SQLite3}";
  data.m_mapAttributes[u"Database"] = FromUtf8((folder / "staff.sqlite").string());
  data.m_mapAttributes[u"Timeout"] = u"1500";
  ASSERT_TRUE(data.ConnectThroughTemporaryDsn()) << ToUtf8(data.m_strError.str());
  EXPECT_EQ(data.m_mapAttributes[u"Timeout"], CString(u"1500"));
  EXPECT_EQ(data.m_mapAttributes[u"Database"], FromUtf8((folder / "staff.sqlite").string()));
  EXPECT_EQ(data.m_mapAttributes.count(u"Driver"), 0u);
  std::vector<DSNData> sources;
  ASSERT_TRUE(data.ListDataSources(sources));
  for (const DSNData& source : sources) EXPECT_EQ(source.name.Find(u"temporary"), -1) << ToUtf8(source.name.str());
}

TEST_F(OdbcWizardDataTest, SchemaTextsAndDefaultNames) {
  std::map<CString, CString> formats;
  ParseTimeFormats(u"HireDate(MM/dd/yyyy),BirthDate(dd.MM),Y(yy)", formats);
  EXPECT_EQ(formats, (std::map<CString, CString>{{u"hiredate", u"MM/dd/yyyy"}, {u"birthdate", u"dd.MM"}, {u"y", u"yy"}}));
  const struct {
    const char16_t* table;
    const char* name;
  } names[] = {{u"Staff List", "staff.odbc"}, {u"", "import.odbc"}, {u"9lives", "import.odbc"}};
  for (const auto& c : names) {
    COdbcWizardData data(FromUtf8((folder / "x.odbc").string()));
    data.m_strTable = c.table;
    EXPECT_EQ(ToUtf8(data.MakeDefaultFileName().str()), (folder / c.name).string()) << ToUtf8(c.table);
  }
}

}  // namespace

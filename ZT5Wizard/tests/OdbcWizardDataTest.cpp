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
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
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
                                               "Staff user SQLite3"}));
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
  CString savedPath = FromUtf8(saved.string());
  ASSERT_TRUE(data.SaveConnectionFile(savedPath, true));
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
  ASSERT_TRUE(data.SaveConnectionFile(savedPath, false));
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

constexpr DLGITEMTEMPLATE kPreviewItems[] = {{EDlgItemKind::ListView, 1, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kPreviewDialog{0, u"Preview", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kPreviewItems,
                                     std::size(kPreviewItems)};

// The columns to import under their display names and the full name from its parts, row by row
// up to the limit.
TEST_F(OdbcWizardDataTest, ThePreviewShowsTheColumnsToImportAndTheFullName) {
  COdbcWizardData data(u"");
  data.ParseConnectString(Attributes());
  data.m_strQueryText[ICommonConnectionWizardData::kDataQuery] = u"SELECT * FROM \"staff list\" ORDER BY id";
  data.m_strQueryText[ICommonConnectionWizardData::kFieldsQuery] = u"SELECT 'name', 'Person'";
  data.m_arrFieldsToImport = {u"NAME", u"managerid"};
  data.m_strNamePart1 = u"name";
  data.m_strNamePart2 = u"id";
  CDialog dialog(kPreviewDialog);
  dialog.Create();
  CListCtrl list(dialog.GetDlgItem(1)->GetSafeHwnd());
  const struct {
    int limit;
    int rows;
  } limits[] = {{2, 2}, {30, 3}, {-1, 3}};
  for (const auto& c : limits) {
    ASSERT_TRUE(data.FillPreview(list, c.limit)) << ToUtf8(data.m_strError.str());
    EXPECT_EQ(list.GetItemCount(), c.rows) << c.limit;
  }
  ASSERT_EQ(list.GetColumnCount(), 3);
  std::vector<std::string> cells;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) cells.push_back(ToUtf8(list.GetItemText(row, column).str()));
  EXPECT_EQ(cells, (std::vector<std::string>{"Ada", "", "Ada 1", "Ben", "1", "Ben 2"}));
  dialog.DestroyWindow();
}

TEST_F(OdbcWizardDataTest, PreviewCellTexts) {
  CDBVariant date;
  date.m_dwType = DBVT_DATE;
  date.m_date = {2001, 2, 3, 4, 5, 6, 0};
  EXPECT_EQ(COdbcWizardData::ValueText(date, u"dd.MM.yyyy"), CString(u"03.02.2001"));
  date.m_date.day = 31;
  EXPECT_EQ(COdbcWizardData::ValueText(date, u""), CString(u"Invalid DateTime"));
  CDBVariant number;
  number.m_dwType = DBVT_DOUBLE;
  number.m_dblVal = 2.5;
  EXPECT_EQ(COdbcWizardData::ValueText(number, u""), CString(u"2.500000"));
  CDBVariant text;
  text.m_dwType = DBVT_WSTRING;
  text.m_strVal = u"  padded ";
  EXPECT_EQ(COdbcWizardData::ValueText(text, u""), CString(u"padded"));
  EXPECT_EQ(COdbcWizardData::ValueText(CDBVariant(), u""), CString(u""));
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

// The drivers here have no set-up dialogs, nor has the driver manager one that makes a data
// source: both fail with the installer's reason, never as done.
TEST_F(OdbcWizardDataTest, ConfiguringOrMakingADataSourceWithoutADialogSaysWhy) {
  COdbcWizardData data(u"");
  EXPECT_FALSE(data.ConfigureDataSource(nullptr, {u"UserStaff", u"{SQLite3}", false}));
  EXPECT_EQ(data.m_strError, CString(u"General installer error"));
  data.m_strError.Empty();
  EXPECT_FALSE(data.CreateDataSource(nullptr));
  EXPECT_EQ(data.m_strError, CString(u"Invalid window handle"));
}

}  // namespace

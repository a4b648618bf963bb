// Imports through the ODBC adapter: a SQLite table read through the SQLite ODBC driver becomes a
// chart whose tree follows the manager ids, from the command line or from a connection the
// program's ODBC wizard makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "NullHost.h"
#include "OdbcTestSetUp.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "platform/Database.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

// Definitions and query files are UTF-16 with their mark; these texts are ASCII.
void WriteUtf16(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << "\xFF\xFE";
  for (char c : text) out.put(c).put('\0');
}

void MakeStaff(const fs::path& file) {
  CDatabase database;
  ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + file.string())));
  database.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(40), title VARCHAR(40), managerid INTEGER)");
  database.ExecuteSQL(u"INSERT INTO staff VALUES (1, 'Ada Head', 'Chief', NULL), (2, 'Ben Side', 'Clerk', 1),"
                      u" (3, 'Cy Low', 'Aide', 1), (4, 'Di Deep', 'Intern', 2), (5, 'Ed Far', 'Intern', 2)");
}

void Define(const fs::path& folder, const std::string& extraSchema) {
  WriteUtf16(folder / "staff.odbc", "[CONNECT]\r\nDRIVER=SQLite3\r\nDatabase=" + (folder / "staff.sqlite").string() +
                                        "\r\n[SCHEMA]\r\nDataQuery=staff.sql\r\nFldPosition=id\r\nFldReportsTo=managerid\r\n"
                                        "FieldsToImport=name,title\r\n" + extraSchema);
  WriteUtf16(folder / "staff.sql", "SELECT id, name, title, managerid\r\nFROM staff ORDER BY id\r\n");
}

TEST(OdbcImportRunTest, ATableBecomesAChartAlongItsManagerIds) {
  CNullHost host;
  CProgramFolders folders;
  MakeStaff(folders.Root() / "staff.sqlite");
  Define(folders.Root(), "");
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.odbc", "staff.ztx"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  EXPECT_EQ(chart.Boxes(), 5);
  EXPECT_EQ(chart.Tree(), "Ada Head(Ben Side(Di Deep Ed Far) Cy Low)");
  chart.ExpectInkAtEveryBox(folders.Root() / "staff.png", "odbc-import-", "sqlite");
}

TEST(OdbcImportRunTest, ALogonNobodyCanGiveEndsWithStatusOne) {
  CProgramFolders folders;
  MakeStaff(folders.Root() / "staff.sqlite");
  Define(folders.Root(), "AskLogin=1\r\n");
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.odbc", "staff.ztx"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("asks for a logon"), std::string::npos) << outcome.errors;
  EXPECT_FALSE(fs::exists(folders.Root() / "staff.ztx"));
}

// Without -q, on a virtual X display (tests/programs/ImportRun.cpp drives it): Data > Import Data,
// "New Source..." of its source dialog, the ODBC wizard over the test data source "StaffDsn" and
// its table, then the saved connection through the import wizard's pages to an open chart with
// every box drawn, saved where the user chooses.
TEST(OdbcImportRunTest, OnAVirtualDisplayANewSourceIsSavedAndImportsAsAnOpenChart) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run";
  // The set-up's data sources reach the program through the environment it inherits.
  const fs::path setUp = OdbcSetUpFolder();
  fs::remove(setUp / "dsn.sqlite");
  MakeStaff(setUp / "dsn.sqlite");
  CProgramFolders folders;
  const fs::path saved = folders.Root() / "connections" / "staff.odbc";
  fs::create_directories(saved.parent_path());
  auto env = folders.VirtualDisplayEnvironment("odbc-new-source");
  env["ZT_IMPORT_NEW_SOURCE"] = saved.string();
  env["ZT_IMPORT_DSN"] = "StaffDsn";
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_IMPORT_RUN}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;

  const dbadapter::CIniFile connection(FromUtf8(saved.string()));
  const dbadapter::CIniSection* connect = connection.GetSection(u"CONNECT");
  const dbadapter::CIniSection* schema = connection.GetSection(u"SCHEMA");
  ASSERT_TRUE(connect && schema) << "the wizard's connection file";
  EXPECT_EQ(connect->GetValue(u"DSN"), CString(u"StaffDsn"));
  CString query;
  ASSERT_TRUE(dbadapter::LoadQueryText(FromUtf8((saved.parent_path() / ToUtf8(schema->GetValue(u"DataQuery").str())).string()), false, query));
  EXPECT_NE(query.Find(u"staff"), -1) << ToUtf8(query.str());
  CNullHost host;
  CSavedChart chart(host, saved.parent_path() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  EXPECT_EQ(chart.Boxes(), 5);
  EXPECT_EQ(chart.Tree(), "Ada Head(Ben Side(Di Deep Ed Far) Cy Low)");
  chart.ExpectInkAtEveryBox(folders.Root() / "staff.png", "odbc-import-", "new-source");
}

}  // namespace

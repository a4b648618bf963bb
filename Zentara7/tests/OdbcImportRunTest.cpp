// Imports from the command line through the ODBC adapter: a SQLite table read through the SQLite
// ODBC driver becomes a chart whose tree follows the manager ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "NullHost.h"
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

}  // namespace

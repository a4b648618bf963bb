// Export Data and Send to Excel in the program on a virtual X display (tests/programs/ExportRun.cpp,
// which tells each check that fails): the comma-separated file holds the header row and a row per
// box with the manager's name last, a title holding the separator in quotes; the workbook the desktop's spreadsheet program receives reads
// back in LibreOffice with a row per box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(ProgramExportTest, OnAVirtualDisplayExportDataWritesTheTableAndSendToExcelOpensAWorkbook) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/soffice"))
    GTEST_SKIP() << "no xvfb-run, xdotool or LibreOffice";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  // The desktop's opener keeps a copy of what it is handed.
  const fs::path opener = folders.Root() / "opener";
  fs::create_directories(opener);
  const fs::path opened = folders.Root() / "opened.xlsx";
  std::ofstream(opener / "xdg-open") << "#!/bin/sh\ncp \"$1\" '" << opened.string() << ".part' && mv '"
                                     << opened.string() << ".part' '" << opened.string() << "'\n";
  fs::permissions(opener / "xdg-open", fs::perms::owner_all);
  std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment("export");
  env["PATH"] = opener.string() + ":" + env["PATH"];
  const fs::path csv = folders.Root() / "staff.csv";
  const program::Outcome run =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_EXPORT_RUN, project.string(), csv.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;

  const std::vector<std::string> rows = Lines(csv);
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(rows[0], "Name, Title, ReportsTo");
  for (const char* row : {"Olivia Grant, Chief Financial Officer, Helen Carter", "Helen Carter, Chief Executive Officer, ",
                          "Sophie Laurent, \"Vice President, Sales\", Helen Carter"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;

  // LibreOffice reads the workbook the opener got: a row per box, the same boxes.
  for (int waited = 0; waited < 100 && !fs::exists(opened); ++waited) ::usleep(100000);
  ASSERT_TRUE(fs::exists(opened)) << run.errors;
  const fs::path converted = folders.Root() / "converted";
  const std::string command = "HOME='" + folders.Root().string() + "' soffice --headless --convert-to csv --outdir '" +
                              converted.string() + "' '" + opened.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> sheet = Lines(converted / "opened.csv");
  EXPECT_EQ(sheet.size(), rows.size()) << "the header row and a row per box";
  EXPECT_NE(std::find_if(sheet.begin(), sheet.end(), [](const std::string& row) { return row.find("Olivia Grant") == 0; }),
            sheet.end());
}

}  // namespace

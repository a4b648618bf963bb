// Refresh Data in the program on a virtual X display (tests/programs/RefreshDataRun.cpp, which
// tells each check that fails): a chart the command line imported from staff.csv is refreshed
// with F5 after the file changed, and the desktop is asked to open the log, which is UTF-16 with
// CR LF line ends and one event per change. Refresh Properties (tests/programs/RefreshPropertiesRun.cpp)
// over a chart the import wizard made, saved and opened again, and its choices over the same chart
// once its source has changed. A refresh whose data source left its own logs shows them as links
// (tests/programs/SourceLogsRun.cpp).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "RefreshFixture.h"

namespace {

namespace fs = std::filesystem;

// The log's text without the byte-order mark, its UTF-16 read as ASCII.
std::string AsciiOf(const std::string& utf16) {
  std::string text;
  for (size_t i = 2; i + 1 < utf16.size(); i += 2) text += utf16[i];
  return text;
}

// The desktop's "open" first on the run's PATH, recording what it is given in the file.
void RecordDesktopOpens(program::CProgramFolders& folders, const fs::path& record, std::map<std::string, std::string>& env) {
  const fs::path bin = folders.Root() / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << record.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  env["PATH"] = bin.string() + ":" + env["PATH"];
}

// The desktop's text editor: it notes each file it is given in `record`, one a line.
void RecordTextEditor(const fs::path& record, std::map<std::string, std::string>& env) {
  const fs::path config = env["XDG_CONFIG_HOME"], applications = fs::path(env["XDG_DATA_HOME"]) / "applications";
  fs::create_directories(config);
  fs::create_directories(applications);
  std::ofstream(applications / "zt-editor.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test Editor\nMimeType=text/plain;\n"
      << "Exec=/bin/sh -c 'echo \"$1\" >> " << record.string() << "' zt-editor %f\n";
  std::ofstream(config / "mimeapps.list") << "[Default Applications]\ntext/plain=zt-editor.desktop\n";
  env.erase("XDG_CURRENT_DESKTOP");
}

TEST(ProgramRefreshTest, F5BringsTheChartUpToDateWithItsFileAndOpensTheLog) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path csv = folders.Root() / "staff.csv", chart = folders.Root() / "staff.ztx";
  std::ofstream(csv) << "id,name,managerid\n1,Ann,\n2,Bob,1\n3,Cy,1\n4,Dan,2\n";
  const program::Outcome imported = folders.Run({"-q", "-i", csv.string(), chart.string()});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  std::ofstream(csv) << "id,name,managerid\n1,Ann,\n2,Robert,1\n4,Dan,1\n5,Eve,2\n";

  const fs::path opened = folders.Root() / "opened.txt";
  std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment("refresh");
  RecordDesktopOpens(folders, opened, env);

  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_REFRESH_DATA_RUN, chart.string()}),
                                               env, 90);
  EXPECT_EQ(run.status, 0) << run.errors;

  const fs::path log = folders.Root() / "refresh_staff_log.txt";
  EXPECT_EQ(refreshfixture::ReadAll(opened), log.string() + "\n" + log.string() + "\n");
  const std::string bytes = refreshfixture::ReadAll(log);
  ASSERT_GT(bytes.size(), 2U);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // The second refresh wrote the log anew: its header and its one line.
  const std::string text = AsciiOf(bytes);
  EXPECT_EQ(text.rfind("Refresh log file for chart: " + chart.string() + "\r\n", 0), 0U) << text;
  EXPECT_NE(text.find("\r\n\r\nNo changes were detected in the source.\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("was removed"), std::string::npos) << text;
}

TEST(ProgramRefreshTest, ARefreshWhoseSourceLeftItsLogsOffersThemAsLinksAndRemovesThemAfterwards) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path tab = folders.Root() / "staff.tab", chart = folders.Root() / "staff.ztx";
  std::ofstream(tab) << "name\tid\treportsto\nAnn\t1\t\nBob\t2\t1\n";
  std::map<std::string, std::string> plain = folders.Environment(false);
  plain["ZT_TEST_ADAPTER"] = "1";
  const program::Outcome imported = folders.RunWith(ZT_PROGRAM, {"-q", "-i", tab.string(), chart.string()}, plain, 120);
  ASSERT_EQ(imported.status, 0) << imported.errors;
  std::ofstream(tab) << "name\tid\treportsto\nAnn\t1\t\nRobert\t2\t1\n";

  std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment("sourcelogs");
  RecordDesktopOpens(folders, folders.Root() / "opened.txt", env);
  RecordTextEditor(folders.Root() / "edited.txt", env);
  env["ZT_TEST_ADAPTER"] = "source-logs";
  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_SOURCE_LOGS_RUN, chart.string()}),
                                               env, 180);
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  // The transaction log went to the desktop, and nothing else.
  const std::string opened = refreshfixture::ReadAll(folders.Root() / "opened.txt");
  EXPECT_NE(opened.find("/tab-log"), std::string::npos) << opened;
  EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), 1) << opened;
  // The response went to the text editor from its link's menu.
  const std::string edited = refreshfixture::ReadAll(folders.Root() / "edited.txt");
  EXPECT_NE(edited.find("/tab-response"), std::string::npos) << edited;
  EXPECT_EQ(std::count(edited.begin(), edited.end(), '\n'), 1) << edited;
}

// staff.csv imported with the wizard on a virtual display and saved as staff.ztx beside it.
void ImportStaffWithTheWizard(program::CProgramFolders& folders) {
  const fs::path csv = folders.Root() / "staff.csv";
  fs::copy_file(fs::path(ZT_TESTDATA) / "import" / "staff.csv", csv);
  const program::Outcome imported = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_IMPORT_RUN, csv.string()}),
                                                    folders.VirtualDisplayEnvironment("import"), 240);
  ASSERT_EQ(imported.status, 0) << imported.errors;
  ASSERT_TRUE(fs::exists(folders.Root() / "staff.ztx"));
}

TEST(ProgramRefreshTest, AChartTheWizardImportedOffersRefreshPropertiesWhoseOkStopsAnUntickedFieldsRefresh) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path csv = folders.Root() / "staff.csv", chart = folders.Root() / "staff.ztx";
  ASSERT_NO_FATAL_FAILURE(ImportStaffWithTheWizard(folders));
  // Browse... chooses another file of the same layout.
  fs::copy_file(csv, folders.Root() / "moved.csv");

  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_REFRESH_PROPERTIES_RUN, chart.string()}),
                                               folders.VirtualDisplayEnvironment("properties"), 120);
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST(ProgramRefreshTest, RefreshPropertiesMakeANumberedFieldRefuseAnUnfedUniqueFieldAndStoreTheFilterAndOptions) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  ASSERT_NO_FATAL_FAILURE(ImportStaffWithTheWizard(folders));
  // The source loses its ssn column and gains a funds column.
  const fs::path csv = folders.Root() / "staff.csv";
  std::string lines = refreshfixture::ReadAll(csv), changed;
  std::istringstream in(lines);
  int row = 0;
  for (std::string line; std::getline(in, line); ++row)
    changed += std::regex_replace(line, std::regex(",(ssn|\\d{3}-\\d{2}-\\d{4}),"), ",") +
               (row == 0 ? ",funds\n" : "," + std::to_string(1000 + row) + "\n");
  std::ofstream(csv, std::ios::trunc) << changed;
  std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment("choices");
  env["ZT_REFRESH_CHOICES"] = "1";
  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run",
                                               program::VirtualDisplay({ZT_REFRESH_PROPERTIES_RUN, (folders.Root() / "staff.ztx").string()}), env, 180);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

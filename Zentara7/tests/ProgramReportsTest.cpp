// The Reports panel in the program on a virtual X display (tests/programs/ReportsRun.cpp and
// ReportWizardRun.cpp, which tell each check that fails): the chart's report with its groups and
// counts, another report picked and undone, a dragged column width, Landscape in Page Setup and the
// printed page; a report made in the wizard and copied in the Manage dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PrintQueue.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramReportsTest, OnAVirtualDisplayThePanelShowsPicksAndPrintsTheChartsReport) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/pdfinfo"))
    GTEST_SKIP() << "no xvfb-run, xdotool or pdfinfo";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("reports");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_REPORTS_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

// New report, its name messages, the range check and Manage Reports, each change one step
// (tests/programs/ReportWizardRun.cpp).
TEST(ProgramReportsTest, OnAVirtualDisplayTheWizardAndTheManageDialogMakeAndCopyAReport) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("report-wizard");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_REPORT_WIZARD_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

// Print after Page Setup puts the report on the default printer. (The queue's PDF keeps letter
// pages whatever the job's orientation; the grid's own tests read a landscape page it printed.)
TEST(ProgramReportsTest, PrintsTheReportOnTheDefaultPrinter) {
  const char* out = std::getenv("ZT_CUPS_OUT");
  if (!out || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/pdfinfo"))
    GTEST_SKIP() << "no xvfb-run, xdotool or pdfinfo";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::set<fs::path> before = program::PdfFiles(out);
  auto environment = folders.VirtualDisplayEnvironment("reports-print");
  environment["CUPS_SERVER"] = std::getenv("CUPS_SERVER");
  environment["ZT_REPORTS_PRINT"] = "1";
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_REPORTS_RUN, project.string()}), environment, 240);
  ASSERT_EQ(run.status, 0) << run.errors;
  const fs::path file = program::AwaitPrintedFile(out, before, 120);
  ASSERT_FALSE(file.empty()) << "no PDF in " << out;
  std::string info;
  if (FILE* pipe = ::popen(("pdfinfo '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, read);
    ::pclose(pipe);
  }
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_GE(std::atoi(info.c_str() + pages + 6), 1) << info;
}

}  // namespace

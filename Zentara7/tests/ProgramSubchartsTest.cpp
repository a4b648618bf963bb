// The Sub-charts panel in the program on a virtual X display (tests/programs/SubchartsRun.cpp,
// which tells each check that fails): shown on the sample, it follows the chart window both ways,
// also after being hidden, Check All checks every sub-chart, and with a default printer Print
// Sub-charts prints both. Before it the Tree panel lists the boxes, collapses to a level and follows
// the window both ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "PrintQueue.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramSubchartsTest, OnAVirtualDisplayThePanelFollowsTheChartWindow) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_SUBCHARTS_RUN, project.string()}),
                      folders.VirtualDisplayEnvironment("subcharts"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST(ProgramSubchartsTest, PrintSubchartsPrintsBothCheckedSubchartsOnTheDefaultPrinter) {
  const char* out = std::getenv("ZT_CUPS_OUT");
  if (!out || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::set<fs::path> before = program::PdfFiles(out);
  auto env = folders.VirtualDisplayEnvironment("subcharts-print");
  env["CUPS_SERVER"] = std::getenv("CUPS_SERVER");
  env["ZT_SUBCHARTS_PRINT"] = "1";
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_SUBCHARTS_RUN, project.string()}), env, 240);
  ASSERT_EQ(run.status, 0) << run.errors;
  const fs::path file = program::AwaitPrintedFile(out, before, 120);
  ASSERT_FALSE(file.empty()) << "no PDF in " << out;
  // The queue's PDF keeps no text to read back; each checked sub-chart prints on a page of its own.
  std::string info;
  if (FILE* pipe = ::popen(("pdfinfo '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, read);
    ::pclose(pipe);
  }
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
}

}  // namespace

// The Sub-charts panel in the program on a virtual X display (tests/programs/SubchartsRun.cpp,
// which tells each check that fails): shown on the sample, it follows the chart window both ways,
// also after being hidden, and Check All checks every sub-chart.
#include <gtest/gtest.h>

#include <filesystem>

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
      folders.RunWith(xvfb.c_str(), {"-a", "-s", "-screen 0 1280x1024x24 -dpi 96", ZT_SUBCHARTS_RUN, project.string()},
                      folders.VirtualDisplayEnvironment("subcharts"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

// Create Sub-charts in the program on a virtual X display (tests/programs/SplitRun.cpp, which
// writes the chart and tells each check that fails): every 2 and every 3 levels, each one step
// that one Ctrl+Z takes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramSplitTest, OnAVirtualDisplayCreateSubchartsBreaksEveryNLevelsInOneStep) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "chain.ztx";
  const program::Outcome run = folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_SPLIT_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("split"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

// Project Properties and the rulers in the program on a virtual X display
// (tests/programs/PropertiesRun.cpp, which tells each check that fails); with ZT_VIEW_PICTURES
// naming a folder, the rulers' pictures go to its folder "properties".
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramPropertiesTest, OnAVirtualDisplayTheSummaryIsSavedAndTheRulersShowTicks) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_PROPERTIES_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("properties"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

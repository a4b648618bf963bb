// Conditional Formatting in the program on a virtual X display (tests/programs/ConditionsRun.cpp,
// which tells each check that fails): a condition made with Ctrl+K and a red box format is one
// step that colours exactly the boxes meeting it, shown in the preview first, and Ctrl+Z takes it
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramConditionsTest, OnAVirtualDisplayACtrlKConditionColoursTheBoxesThatMeetIt) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("conditions");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_CONDITIONS_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folders.Root() / "preview.png")) << "the preview's picture";
}

}  // namespace

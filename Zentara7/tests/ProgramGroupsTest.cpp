// Manage Groups in the program on a virtual X display (tests/programs/GroupsRun.cpp, which tells
// each check that fails): a group added with its criterion and display hides the other boxes in one
// step that Ctrl+Z takes back; the names the dialog refuses, Copy, Delete and an in-place rename.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramGroupsTest, OnAVirtualDisplayManageGroupsAddsAGroupThatHidesTheOtherBoxes) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("groups");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_GROUPS_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

// Find and Replace in the program on a virtual X display (tests/programs/FindRun.cpp, which tells
// each check that fails): Ctrl+F, Find All, the steps and the wrap question, Ctrl+Shift+G, and
// Ctrl+R's Replace All undone to the original bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFindTest, OnAVirtualDisplayTheFindWindowFindsStepsAndReplaces) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24 -dpi 96", ZT_FIND_RUN, project.string()},
      folders.VirtualDisplayEnvironment("find"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

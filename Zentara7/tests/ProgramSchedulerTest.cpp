// Tools > Scheduler in the program on a virtual X display (tests/programs/SchedulerRun.cpp): the
// real Ctrl+U opens it, a second one is refused meanwhile, and Close ends it.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramSchedulerTest, CtrlUOpensOneSchedulerAndCloseEndsIt) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_SCHEDULER_RUN, project.string()}),
      folders.VirtualDisplayEnvironment("scheduler"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

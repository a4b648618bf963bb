// Tools > Scheduler in the program on a virtual X display (tests/programs/SchedulerRun.cpp), tried as
// a new user would: Ctrl+U, New... with the stored PDF shortcut, quiet, weekly on Monday at 09:00.
// The task's two unit files pass systemd's verifier; a second Scheduler is refused meanwhile.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "SchedulerFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramSchedulerTest, ANewWeeklyTaskOfTheStoredPdfShortcut) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  // The run's service manager is the recording one, so no real user manager is touched.
  SchedulerFolders manager;
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome stored = folders.Run({"-ppdf", project.string(), (folders.Root() / "out.pdf").string(), "-q"});
  ASSERT_EQ(stored.status, 0) << stored.errors;
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_SCHEDULER_RUN, project.string()}),
      folders.VirtualDisplayEnvironment("scheduler"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  const size_t at = run.output.find("TASK ");
  ASSERT_NE(at, std::string::npos) << run.output;
  char stem[32];
  std::snprintf(stem, sizeof stem, "zentara7-autotask-%03d", std::atoi(run.output.c_str() + at + 5));
  const fs::path units = folders.Root() / "config" / "systemd" / "user";
  const std::string command = "cd '" + folders.Root().string() + "' && XDG_RUNTIME_DIR='" +
                              (folders.Root() / "runtime").string() + "' systemd-analyze verify --user '" +
                              (units / stem).string() + ".service' '" + (units / stem).string() + ".timer' 2>&1";
  std::string said;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, count);
    EXPECT_EQ(pclose(pipe), 0) << said;
  }
  EXPECT_EQ(said, "");
  EXPECT_FALSE(manager.TakeCalls().empty()) << "the run told the recording manager";
}

}  // namespace

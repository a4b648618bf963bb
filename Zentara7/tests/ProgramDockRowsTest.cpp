// The docking windows' splitters dragged in the program on a virtual X display with the display's
// own pointer, and the row they leave after a restart (tests/programs/DockRowsRun.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramDockRowsTest, OnAVirtualDisplayTheSplittersStopAtTheCaptionsAndTheRowComesBackAfterARestart) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_DOCK_SIZES"] = (folders.Root() / "dock-sizes.txt").string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_DOCK_ROWS_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;

  env["ZT_RESTARTED"] = "1";
  const program::Outcome restarted =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_DOCK_ROWS_RUN, project.string()}), env, 240);
  EXPECT_EQ(restarted.status, 0) << restarted.errors;
}

}  // namespace

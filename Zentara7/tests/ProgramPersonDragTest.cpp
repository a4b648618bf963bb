// Persons dragged with the real pointer in the program on a virtual X display
// (tests/programs/PersonDragRun.cpp, which tells each check that fails): moved onto another box,
// copied there with Ctrl, and left as they were when released outside the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramPersonDragTest, OnAVirtualDisplayAPersonMovesOntoAnotherBoxWithCtrlIsCopiedAndOutsideStays) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_PERSON_DRAG_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

// Chart contents through the X clipboard in the program on a virtual X display
// (tests/programs/ClipboardRun.cpp, which tells each check that fails): a branch copied into a new
// document of its own and into a new chart, undone, redone, both files saved and reopened; half a payload held by another program is
// refused; a Windows metafile that another program holds pastes as a picture, and cut off pastes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramClipboardTest, OnAVirtualDisplayABranchPastesIntoANewChartAndHalfAPayloadOfAnotherProgramIsRefused) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  fs::copy_file(ZT_TESTDATA "/gdi/shapes.wmf", folders.Root() / "shapes.wmf");
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = (folders.Root() / "pictures").string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_CLIPBOARD_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

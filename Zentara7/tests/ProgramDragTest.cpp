// Boxes dragged with the real pointer in the program on a virtual X display
// (tests/programs/DragRun.cpp, which tells each check that fails): one dropped onto another
// manager's box moves under it and the saved file keeps it there; one dropped into a second
// document's window is copied there.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramDragTest, OnAVirtualDisplayABoxMovesUnderAnotherManagerAndIsCopiedIntoASecondDocumentsWindow) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx", pictures = folders.Root() / "pictures";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = pictures.string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_DRAG_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

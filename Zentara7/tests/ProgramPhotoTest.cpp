// The Find by Photo palette in the program on a virtual X display (tests/programs/PhotoRun.cpp,
// which tells each check that fails): Ctrl+E on the sample, photos given to more boxes, the three
// scopes, a click selecting the box, a chart without picture fields and the chart closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramPhotoTest, OnAVirtualDisplayCtrlEShowsThePhotosAndAClickSelectsTheBox) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_PHOTO_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("photo"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

// The Profile panel in the program on a virtual X display (tests/programs/ProfileRun.cpp, which
// tells each check that fails): the selected box's values, Next and Previous, a title typed in
// place and undone, the other profile picked, printing and the preview.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramProfileTest, OnAVirtualDisplayThePanelShowsAndEditsTheSelectedBox) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/tesseract"))
    GTEST_SKIP() << "no xvfb-run, xdotool or tesseract";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_PROFILE_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("profile"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

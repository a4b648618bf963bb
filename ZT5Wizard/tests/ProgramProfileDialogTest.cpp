// The Profile Settings dialog in the program on a virtual X display (tests/programs/ProfileDialogRun.cpp,
// which tells each check that fails): a standard profile made with the pointer and keys on the
// sample is one undo step and is saved as it was made; an empty or taken name is refused, and a
// cancelled profile leaves nothing; an HTML one writes its starting page in Unicode and stores
// where it lies; a composite one stores its links in both directions and its fixed-width columns
// of the typed widths.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramProfileDialogTest, OnAVirtualDisplayNewStandardHtmlAndCompositeProfilesAreStoredAsMade) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("profile-dialog");
  env["ZT_PROFILE_SAVED"] = (folders.Root() / "profiled.ztx").string();
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_PROFILE_DIALOG_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folders.Root() / "profiled.ztx"));
  EXPECT_TRUE(fs::exists(folders.Root() / "profile.html"));
}

}  // namespace

// The fields inside boxes end to end, in the program on a virtual X display: fields selected by
// the tool, clicks and keys, a name pasted and deleted in one step each and undone, the boxes
// selected again, and the top box's photo resized by its corner and saved
// (tests/programs/FieldsRun.cpp, which tells each check that fails).
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFieldsTest, OnAVirtualDisplayFieldsAreSelectedPastedDeletedAndAPhotoIsResized) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_FIELDS_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

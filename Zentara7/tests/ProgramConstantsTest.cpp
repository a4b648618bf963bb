// Define Constants in the program on a virtual X display (tests/programs/ConstantsRun.cpp, which
// tells each check that fails): Cancel changes nothing, bad names and numbers are refused, an
// added constant is one undo step and stays in the saved file.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramConstantsTest, OnAVirtualDisplayAConstantIsDefinedUndoneAndSaved) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = (folders.Root() / "pictures").string();
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_CONSTANTS_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

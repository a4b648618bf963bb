// The Text toolbar in the program on a virtual X display (tests/programs/FormatRun.cpp, which
// tells each check that fails): on an edited field Bold and a size typed into the size box change
// the edited text, and the edit stays one step that Ctrl+Z takes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFormatTest, OnAVirtualDisplayTheTextToolbarFormatsTheEditedField) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_FORMAT_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

// The Field Fill Color button in the program on a virtual X display (tests/programs/FillRun.cpp,
// which tells each check that fails): typing on a box edits its first field, the button's arrow
// opens the colour popup under it, the keys pick Light Yellow, Enter ends the edit in one step
// that Ctrl+Z takes back; a colour typed into the Colors dialog fills the field and leads the next
// popup's recent row; Escape in the popup changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFillTest, OnAVirtualDisplayTheFieldFillButtonFillsTheEditedField) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  for (const char* scenario : {"fill", "more", "escape"}) {
    program::CProgramFolders folders;
    const fs::path project = folders.Root() / "sample.ztx";
    fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
    auto env = folders.Environment(true);
    env["QT_QPA_PLATFORM"] = "xcb";
    env["ZT_FILL_SCENARIO"] = scenario;
    env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
    const program::Outcome run = folders.RunWith(
        xvfb.c_str(), program::VirtualDisplay({ZT_FILL_RUN, project.string()}), env, 240);
    EXPECT_EQ(run.status, 0) << scenario << "\n" << run.errors;
  }
}

}  // namespace

// Every menu of the main window, each of its submenus and the chart's context menus opened in the
// program on a virtual X display with the display's own pointer (tests/programs/MenuRun.cpp): the
// program runs on after each, and stderr names the last menu it opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramMenusTest, OnAVirtualDisplayEveryMenuAndSubmenuOpensAndTheProgramRunsOn) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_MENU_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const char* menu : {"opened the menu View\n", "opened the menu View > Show Levels\n", "opened the context menu of a box\n",
                           "opened the context menu of a free object\n", "opened the context menu of the empty chart\n"})
    EXPECT_NE(run.errors.find(menu), std::string::npos) << menu << run.errors;
}

}  // namespace

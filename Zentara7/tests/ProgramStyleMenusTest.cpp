// The Chart Styles pictures, the Toolbars prompt and a toolbar hidden across a restart, the Chart
// List of two scenarios and a project dragged from another program, in the program
// on a virtual X display with the display's own pointer (tests/programs/StyleMenusRun.cpp).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramStyleMenusTest, OnAVirtualDisplayChartStylesShowsPicturesTheMenusPromptAndChartListShowsAnyScenariosChart) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx", picture = folders.Root() / "chart-styles.png";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", folders.Root() / "dropped.ztx");
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_STYLE_PICTURE"] = picture.string();
  env["ZT_DROPPED_PROJECT"] = (folders.Root() / "dropped.ztx").string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_STYLE_MENUS_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  const QImage shown(QString::fromStdString(picture.string()));
  EXPECT_GT(shown.width(), 4 * 32);

  // The toolbar unchecked in the first run stays hidden in the next.
  env["ZT_RESTARTED"] = "1";
  const program::Outcome restarted = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_STYLE_MENUS_RUN, project.string()}), env, 240);
  EXPECT_EQ(restarted.status, 0) << restarted.errors;
}

}  // namespace

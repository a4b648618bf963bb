// The line and chart sheets in the program on a virtual X display (tests/programs/LineSheetRun.cpp,
// which tells each check that fails): a double-clicked connecting line made red and 4 pt wide
// prints red, and after Ctrl+Z the chart is saved as it was; the chart's orientation and sub-chart
// arrows; a free picture's double click opens its Picture page.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PrintedPixels.h"
#include "ProgramRun.h"
#include "SavedParts.h"

namespace {

namespace fs = std::filesystem;

std::string LineSheetSaved(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool PureRed(QRgb pixel) { return qRed(pixel) >= 240 && qGreen(pixel) <= 30 && qBlue(pixel) <= 30; }

program::Outcome RunLineScenario(program::CProgramFolders& folders, const char* scenario) {
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_LINESHEET_SCENARIO"] = scenario;
  env["ZT_LINESHEET_PICTURE"] = fs::absolute(ZT_TESTDATA "/imgkit/src24.png").string();
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  return folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_LINESHEET_RUN, project.string()}), env, 240);
}

bool CanRunLineSheets() { return fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/xdotool"); }

TEST(ProgramLineSheetTest, OnAVirtualDisplayADoubleClickedLineTurnsRedAndWiderInOneStep) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "connector");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path before = folders.Root() / "before.ztx", formatted = folders.Root() / "formatted.ztx",
                 undone = folders.Root() / "undone.ztx";
  ASSERT_TRUE(fs::exists(before) && fs::exists(formatted) && fs::exists(undone));
  ExpectSameChart(ReadSavedParts(LineSheetSaved(before)), ReadSavedParts(LineSheetSaved(undone)));
  EXPECT_LT(PrintedPixels(folders, before, PureRed), 5) << "the sample has no red of its own";
  EXPECT_GE(PrintedPixels(folders, formatted, PureRed), 40) << "the formatted line prints red";
}

TEST(ProgramLineSheetTest, OnAVirtualDisplayTheChartTurnsLeftToRightAndTakesItsArrows) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "chart");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folders.Root() / "arrows.ztx"));
}

TEST(ProgramLineSheetTest, OnAVirtualDisplayADoubleClickedPictureOpensItsPicturePage) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "picture");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

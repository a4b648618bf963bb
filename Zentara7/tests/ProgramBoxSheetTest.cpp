// The box sheet in the program on a virtual X display (tests/programs/BoxSheetRun.cpp, which tells
// each check that fails): a clicked box, F12, a red fill and a drop shadow, OK; the chart saved
// then prints the box red and no other; saved after Ctrl+Z it holds what it held before. Two boxes
// given a width of 2 inches and Fixed Width print 2 inches wide. A free picture takes its frame
// from the Picture page. With "En&tire chart" chosen with the pointer every box prints red.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "NullHost.h"
#include "PrintedPixels.h"
#include "ProgramRun.h"
#include "SavedParts.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "platform/gdi/GdiTypes.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

namespace fs = std::filesystem;

// The number of pure red pixels of the chart as `-pt` prints it into a PDF file.
int PrintedRed(const program::CProgramFolders& folders, const fs::path& chart) {
  return PrintedPixels(folders, chart, [](QRgb p) { return qRed(p) >= 240 && qGreen(p) <= 30 && qBlue(p) <= 30; });
}

// The boxes of the saved chart as the engine rereads it, and how many of them the test holds;
// -1 and -1 when the file does not open.
std::pair<int, int> SavedBoxes(const fs::path& file, bool (*holds)(XChPosition*)) {
  CNullHost host;
  XPtr<XProject> saved;
  if (XOpenProjectFile(&saved, &host, fs::absolute(file).u16string().c_str(), eflProject7, ETemplateType(-1)) != 0)
    return {-1, -1};
  struct CCount {
    bool (*holds)(XChPosition*);
    std::pair<int, int> boxes;
  } count{holds, {0, 0}};
  saved->ForEachBox(
      [](XChPosition* position, void* context) {
        if (position->GetKind() < 2 || position->GetKind() > 4) return;
        auto* counted = static_cast<CCount*>(context);
        ++counted->boxes.first;
        if (counted->holds(position)) ++counted->boxes.second;
      },
      &count);
  return count.boxes;
}

bool FilledRed(XChPosition* position) {
  CBoxStyle style(CBoxStyle::M_BACKGROUND);
  return position->GetBoxStyle(style, 0) && style.background.color == RGB(255, 0, 0);
}

bool FixedTwoInchesWide(XChPosition* position) {
  CPosLayout layout(CPosLayout::M_MIN_SIZE | CPosLayout::M_FIXED_SIZE);
  return position->GetPosLayout(layout, 0) && std::abs(layout.minSize.first - 2.0) < 1e-9 &&
         (layout.flags & CPosLayout::F_FIXED_SIZE);
}

// Runs the scenario on a copy of the sample; the folder holds the copies the run saved.
program::Outcome RunScenario(program::CProgramFolders& folders, const char* scenario) {
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_BOXSHEET_SCENARIO"] = scenario;
  env["ZT_BOXSHEET_PICTURE"] = fs::absolute(ZT_TESTDATA "/imgkit/src24.png").string();
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  return folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_BOXSHEET_RUN, project.string()}), env, 240);
}

bool CanRun() { return fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/xdotool"); }

TEST(ProgramBoxSheetTest, OnAVirtualDisplayF12FormatsTheClickedBoxInOneStep) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "format");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path before = folders.Root() / "before.ztx", formatted = folders.Root() / "formatted.ztx",
                 undone = folders.Root() / "undone.ztx";
  ASSERT_TRUE(fs::exists(before) && fs::exists(formatted) && fs::exists(undone));
  ExpectSameChart(before, undone);
  EXPECT_LT(PrintedRed(folders, before), 5) << "the sample has no red of its own";
  EXPECT_GE(PrintedRed(folders, formatted), 200) << "the formatted box prints red";
}

TEST(ProgramBoxSheetTest, OnAVirtualDisplayTheEntireChartScopeFormatsEveryBox) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "chart");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path formatted = folders.Root() / "formatted.ztx";
  ASSERT_TRUE(fs::exists(formatted));
  const auto [boxes, red] = SavedBoxes(formatted, &FilledRed);
  EXPECT_GT(boxes, 2);
  EXPECT_EQ(red, boxes) << "every box of the reread chart is red";
  EXPECT_GE(PrintedRed(folders, formatted), 200 * boxes) << "every box prints red";
}

TEST(ProgramBoxSheetTest, OnAVirtualDisplayTwoBoxesTakeAFixedWidthOfTwoInches) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "sizing");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path formatted = folders.Root() / "formatted.ztx";
  ASSERT_TRUE(fs::exists(formatted));
  EXPECT_EQ(SavedBoxes(formatted, &FixedTwoInchesWide).second, 2) << "the reread chart holds the two fixed widths";
}

TEST(ProgramBoxSheetTest, OnAVirtualDisplayAFreePictureTakesAOneInchSquareFrame) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "picture");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folders.Root() / "formatted.ztx"));
}

}  // namespace

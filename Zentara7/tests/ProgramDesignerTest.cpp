// The Box Layout page in the program on a virtual X display (tests/programs/DesignerRun.cpp, which
// tells each check that fails): "Text Box" dragged from the list below a box's first item and
// "Hello" typed into it; Cancel leaves the project as it was, OK prints "Hello" under the box's
// first line, and Ctrl+Z gives the project back. A name made a hotspot keeps its profile, and the
// pointer at rest on it shows the profile tooltip, an HTML profile's page too. A bottom border
// given through Cell Format... is kept in the file.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedParts.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;

// The words `-pt` prints of the chart's first page, each with the middle of its box in points.
struct CPrintedWord {
  std::string word;
  double x = 0, y = 0;
};
std::vector<CPrintedWord> PrintedWords(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf"), text = fs::path(chart).replace_extension(".bbox");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  const std::string command = "pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + text.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<CPrintedWord> words;
  std::ifstream in(text);
  for (std::string line; std::getline(in, line);) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    char word[128] = {};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%127[^<]", &x0, &y0, &x1,
                    &y1, word) == 5)
      words.push_back({word, (x0 + x1) / 2, (y0 + y1) / 2});
  }
  return words;
}

// The items of the saved chart's box layouts that pass the test; -1 when the file does not open.
int ItemsWhere(const fs::path& file, bool (*test)(vlxl6::ILSItem*)) {
  CNullHost host;
  XPtr<XProject> saved;
  if (XOpenProjectFile(&saved, &host, fs::absolute(file).u16string().c_str(), eflProject7, ETemplateType(-1)) != 0)
    return -1;
  struct Walk {
    bool (*test)(vlxl6::ILSItem*);
    int count = 0;
  } walk{test};
  saved->ForEachBox(
      [](XChPosition* position, void* context) {
        auto& walk = *static_cast<Walk*>(context);
        XPtr<XProperty> layouts;
        if (!XCreateProp(&layouts, XP_L6_POS)) return;
        layouts->SetMembers(CL6PosStyle::M_LAYOUT);
        if (!GetObjectProp(position, layouts.get())) return;
        XPtr<vlxl6::ILSBoxLayout> layout(dynamic_cast<CL6PosStyle&>(*layouts).layout.get());
        const LONG columns = layout ? layout->GetCount(0, false) : 0;
        for (LONG column = -4; column < columns; ++column)
          for (LONG row = 0; row < layout->GetCount(column >= 0 ? 0 : column, true); ++row) {
            XPtr<vlxl6::ILSCell> cell;
            if (!layout->GetCell(row, column, &cell) || !cell) continue;
            XPtr<vlxl6::ILSItem> item;
            for (LONG i = 0; cell->GetItem(i, &item) && item; ++i)
              if (walk.test(item.get())) ++walk.count;
          }
      },
      &walk);
  return walk.count;
}

int HotSpotItems(const fs::path& file) {
  return ItemsWhere(file, [](vlxl6::ILSItem* item) { return item->GetProfile(nullptr) != -1; });
}

int BottomBorderedItems(const fs::path& file) {
  return ItemsWhere(file, [](vlxl6::ILSItem* item) {
    CBoxStyle bottom(CBoxStyle::M_STYLE);
    return item->GetEdgeStyle(EDGE_BOTTOM, bottom) && (bottom.members & CBoxStyle::M_STYLE) && bottom.style != BORDER_NONE;
  });
}

// The longest run of pixels along one row that are dark in the after picture but light in the
// before one: a line the later chart prints and the earlier does not.
int LongestNewRow(const QImage& before, const QImage& after) {
  int longest = 0;
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0, run = 0; x < std::min(before.width(), after.width()); ++x) {
      const bool added = qGray(after.pixel(x, y)) < 110 && qGray(before.pixel(x, y)) > 200;
      run = added ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  return longest;
}

// The first page of the chart as `-pt` prints it, in grey at two pixels a point.
QImage PrintedPage(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  const std::string out = fs::path(chart).replace_extension("").string() + "-page";
  const std::string command = "pdftoppm -gray -png -r 144 -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return QImage(QString::fromStdString(out + ".png"));
}

bool CanRun() { return fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/xdotool") && fs::exists("/usr/bin/pdftotext"); }

// Runs the scenario on a copy of the sample; the folder holds the copies the run saved.
program::Outcome RunScenario(program::CProgramFolders& folders, const char* scenario) {
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_DESIGNER_SCENARIO"] = scenario;
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  return folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_DESIGNER_RUN, project.string()}), env, 240);
}

TEST(ProgramDesignerTest, OnAVirtualDisplayATextBoxTypedInPlacePrintsUnderTheBoxsFirstLine) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run, xdotool or pdftotext";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "text");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path before = folders.Root() / "before.ztx", cancelled = folders.Root() / "cancelled.ztx",
                 designed = folders.Root() / "designed.ztx", undone = folders.Root() / "undone.ztx";
  ASSERT_TRUE(fs::exists(before) && fs::exists(cancelled) && fs::exists(designed) && fs::exists(undone));
  ExpectSameChart(before, cancelled);
  ExpectSameChart(before, undone);
  const auto words = PrintedWords(folders, designed);
  const auto hello = std::find_if(words.begin(), words.end(), [](const CPrintedWord& w) { return w.word == "Hello"; });
  ASSERT_NE(hello, words.end()) << "the designed chart prints Hello";
  // Some word of the box stands right above it.
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const CPrintedWord& w) {
    return w.word != "Hello" && std::abs(w.x - hello->x) < 60 && hello->y - w.y > 3 && hello->y - w.y < 30;
  }));
  for (const auto& w : PrintedWords(folders, before)) EXPECT_NE(w.word, "Hello") << "the sample has no Hello of its own";
}

// Her name made a hotspot in the designer: the reread layout holds the profile, and resting on her
// name shows the profile's Name and Title (checked by the run).
TEST(ProgramDesignerTest, OnAVirtualDisplayANameMadeAHotspotKeepsItsProfileAndShowsItAtRest) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run, xdotool or pdftotext";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "hotspot");
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(fs::exists(folders.Root() / "hotspot.ztx"));
  EXPECT_EQ(HotSpotItems(folders.Root() / "before.ztx"), 0);
  EXPECT_EQ(HotSpotItems(folders.Root() / "hotspot.ztx"), 1);
}

// The same hotspot naming an HTML profile: resting on her name shows the profile's page, filled
// with her values, in the bubble (checked by the run).
TEST(ProgramDesignerTest, OnAVirtualDisplayAHotspotOfAnHtmlProfileShowsItsPageAtRest) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run, xdotool or pdftotext";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "htmlhotspot");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(HotSpotItems(folders.Root() / "hotspot.ztx"), 1);
}

// A box's first item given a bottom border through Cell Format...: the reread layout, which the
// boxes share, holds that border, and the printed chart shows it as a new line.
TEST(ProgramDesignerTest, OnAVirtualDisplayABottomBorderFromCellFormatIsKeptInTheFile) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run, xdotool or pdftotext";
  program::CProgramFolders folders;
  const program::Outcome run = RunScenario(folders, "border");
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(fs::exists(folders.Root() / "bordered.ztx"));
  EXPECT_EQ(BottomBorderedItems(folders.Root() / "before.ztx"), 0);
  EXPECT_GE(BottomBorderedItems(folders.Root() / "bordered.ztx"), 1);
  // The printed chart draws the border: a line of at least a quarter inch that was not there.
  const QImage before = PrintedPage(folders, folders.Root() / "before.ztx");
  const QImage bordered = PrintedPage(folders, folders.Root() / "bordered.ztx");
  ASSERT_FALSE(before.isNull() || bordered.isNull());
  EXPECT_GE(LongestNewRow(before, bordered), 36);
}

}  // namespace

// The line and chart sheets in the program on a virtual X display (tests/programs/LineSheetRun.cpp,
// which tells each check that fails): a double-clicked connecting line made red and 4 pt wide
// prints red, and after Ctrl+Z the chart is saved as it was; the chart's orientation and sub-chart
// arrows, whose drill arrow and sub-chart number print beside the box that leads to the split-off
// sub-chart when the Print dialog includes navigation arrows; a free picture's double click opens
// its Picture page.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QRectF>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>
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

struct CWordPlace {
  std::string word;
  double x = -1, y = -1;
};

// The words of a PDF file's first page in their order, each with the middle of its box in points.
std::vector<CWordPlace> WordPlaces(const fs::path& pdf) {
  const fs::path text = fs::path(pdf).replace_extension(".bbox");
  const std::string command = "pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + text.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<CWordPlace> words;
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

// The words of the chart as `-pt` prints it.
std::vector<CWordPlace> PrintedWordPlaces(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  return WordPlaces(pdf);
}

// The chart printed from the program's Print dialog with "Include na&vigation arrows" checked, on
// the program's file printer.
fs::path PrintedWithArrows(program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = chart.parent_path() / (chart.stem().string() + "-arrows.pdf");
  auto env = folders.Environment(true);
  env["CUPS_SERVER"] = (folders.Root() / "no-cups.sock").string();
  env["ZT_PRINT_ARROWS"] = "1";
  const program::Outcome printed = folders.RunWith(ZT_PRINT_RUN, {chart.string(), pdf.string()}, env, 120);
  EXPECT_EQ(printed.status, 0) << printed.errors;
  return pdf;
}

// The dark pixels of the PDF's first page inside the rectangle in points, drawn at two pixels a
// point so that a small mark has pixels enough.
int InkIn(const fs::path& pdf, const QRectF& area) {
  constexpr int kPixelsPerPoint = 2;
  const fs::path picture = fs::path(pdf).replace_extension("");
  const std::string command = "pdftoppm -f 1 -l 1 -r " + std::to_string(72 * kPixelsPerPoint) + " -singlefile -png '" +
                              pdf.string() + "' '" + picture.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const QImage page(QString::fromStdString(picture.string() + ".png"));
  const QRect pixels(QPoint(int(area.left() * kPixelsPerPoint), int(area.top() * kPixelsPerPoint)),
                     QPoint(int(area.right() * kPixelsPerPoint), int(area.bottom() * kPixelsPerPoint)));
  int ink = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (page.valid(x, y) && qGray(page.pixel(x, y)) < 96) ++ink;
  return ink;
}

bool IsNumberLabel(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789.") == std::string::npos;
}

// Where the whole text (words apart by spaces) is printed, its first word's place; none when it is
// printed other than once.
std::optional<CWordPlace> PlaceOfText(const std::vector<CWordPlace>& words, const std::string& text) {
  std::vector<std::string> wanted;
  std::istringstream split(text);
  for (std::string word; split >> word;) wanted.push_back(word);
  std::optional<CWordPlace> found;
  for (size_t at = 0; !wanted.empty() && at + wanted.size() <= words.size(); ++at) {
    size_t matched = 0;
    while (matched < wanted.size() && words[at + matched].word == wanted[matched]) ++matched;
    if (matched < wanted.size()) continue;
    if (found) return std::nullopt;
    found = words[at];
  }
  return found;
}

TEST(ProgramLineSheetTest, OnAVirtualDisplayTheChartTurnsLeftToRightAndTakesItsArrows) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "chart");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folders.Root() / "arrows.ztx"));
  const auto before = PrintedWordPlaces(folders, folders.Root() / "before.ztx");
  const auto oriented = PrintedWordPlaces(folders, folders.Root() / "oriented.ztx");
  // The first box and subordinate each printed once in both charts.
  std::ifstream names(folders.Root() / "names.txt");
  bool compared = false;
  for (std::string root, child; !compared && std::getline(names, root) && std::getline(names, child);) {
    const auto rootBefore = PlaceOfText(before, root), childBefore = PlaceOfText(before, child);
    const auto rootOriented = PlaceOfText(oriented, root), childOriented = PlaceOfText(oriented, child);
    if (!rootBefore || !childBefore || !rootOriented || !childOriented) continue;
    compared = true;
    EXPECT_LT(rootBefore->y, childBefore->y) << root << " stands above " << child << " from top to bottom";
    EXPECT_LT(rootOriented->x, childOriented->x) << root << " stands left of " << child << " from left to right";
  }
  EXPECT_TRUE(compared) << "a box and its subordinate printed once each";

  // The box that leads to the split-off sub-chart prints its drill arrow below it, with the
  // sub-chart's number on the arrow's right, when the print includes navigation arrows.
  std::string leader;
  std::getline(std::ifstream(folders.Root() / "drill.txt"), leader);
  const fs::path arrows = folders.Root() / "arrows.ztx", withArrows = PrintedWithArrows(folders, arrows);
  const auto printed = WordPlaces(withArrows);
  const auto name = PlaceOfText(printed, leader);
  ASSERT_TRUE(name) << leader << " printed once";
  std::optional<CWordPlace> label;
  for (const CWordPlace& word : printed)
    if (IsNumberLabel(word.word) && word.y > name->y && word.y < name->y + 40 && std::abs(word.x - name->x) < 60)
      label = word;
  ASSERT_TRUE(label) << "a sub-chart number printed below " << leader;
  EXPECT_GT(label->x, name->x + 5) << "the label " << label->word << " stands on the right";
  // The arrow hangs from the middle of the box's bottom edge, above the label's line: more ink
  // there than beside it, where the edge and the shadow alone are.
  const double below = label->y - name->y;
  const auto arrowInk = [below](const fs::path& pdf, const CWordPlace& at) {
    const QRectF under(at.x - 6, at.y + below - 9, 12, 9);
    return InkIn(pdf, under) - InkIn(pdf, under.translated(-20, 0));
  };
  EXPECT_GT(arrowInk(withArrows, *name), 16) << "the drill arrow prints below " << leader;
  // Printed from the command line, without navigation arrows, the same box has neither.
  const fs::path plain = fs::path(arrows).replace_extension(".pdf");
  const auto withoutArrows = PrintedWordPlaces(folders, arrows);
  const auto plainName = PlaceOfText(withoutArrows, leader);
  ASSERT_TRUE(plainName) << leader << " printed once from the command line";
  EXPECT_LE(arrowInk(plain, *plainName), 4) << "no arrow without navigation arrows";
  for (const CWordPlace& word : withoutArrows)
    EXPECT_FALSE(IsNumberLabel(word.word) && word.y > plainName->y && word.y < plainName->y + 40 &&
                 std::abs(word.x - plainName->x) < 60)
        << "no label without navigation arrows: " << word.word;
}

TEST(ProgramLineSheetTest, OnAVirtualDisplayAChartStyleIsOneStepForTheChartOrForTheSelectedGroups) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "styles");
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST(ProgramLineSheetTest, OnAVirtualDisplayADoubleClickedPictureOpensItsPicturePage) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "picture");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

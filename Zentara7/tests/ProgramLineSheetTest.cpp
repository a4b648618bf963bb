// The line and chart sheets in the program on a virtual X display (tests/programs/LineSheetRun.cpp,
// which tells each check that fails): a double-clicked connecting line made red and 4 pt wide
// prints red, and after Ctrl+Z the chart is saved as it was; the chart's orientation and sub-chart
// arrows; a free picture's double click opens its Picture page.
#include <gtest/gtest.h>

#include <QImage>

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

// The words of the printed chart's first page in their order, each with the middle of its box in
// points.
std::vector<CWordPlace> PrintedWordPlaces(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  const fs::path text = fs::path(chart).replace_extension(".bbox");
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
}

TEST(ProgramLineSheetTest, OnAVirtualDisplayADoubleClickedPictureOpensItsPicturePage) {
  if (!CanRunLineSheets()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunLineScenario(folders, "picture");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

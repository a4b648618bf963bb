// The Field Fill Color button in the program on a virtual X display (tests/programs/FillRun.cpp,
// which tells each check that fails): typing on a box edits its first field, the button's arrow
// opens the colour popup under it, the keys pick Light Yellow, Enter ends the edit in one step
// that Ctrl+Z takes back; a colour typed into the Colors dialog fills the field and leads the next
// popup's recent row; a two-colour gradient made in the Fill Effects sheet shades the field;
// Escape in the popup changes nothing. The chart saved after the fill prints with the field's
// fill; saved after Ctrl+Z, it holds what it held before the edit, to the byte. Two selected boxes
// of different fills take Light Yellow from the Box Fill Color button the same way; a connecting
// line takes its weight, arrow and colour from the line buttons and prints red and 3 points wide,
// and three Ctrl+Z save as before.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedParts.h"

namespace {

namespace fs = std::filesystem;

// The pages of the chart as `-pt` prints it into a PDF file, drawn by poppler in colour.
std::vector<QImage> PrintedPages(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  const fs::path pages = chart.parent_path() / (chart.stem().string() + "-pages");
  fs::create_directories(pages);
  const std::string command = "pdftoppm -r 72 -png '" + pdf.string() + "' '" + (pages / "page").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(pages)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<QImage> images;
  for (const fs::path& file : files) images.emplace_back(QString::fromStdString(file.string()));
  return images;
}

// Where a page shows pixels that `wanted` accepts, and how many there are.
struct CArea {
  QRect bounds;
  int pixels = 0;
};
template <typename Wanted>
CArea AreaOf(const QImage& page, Wanted wanted) {
  CArea area;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (wanted(page.pixel(x, y))) {
        area.bounds |= QRect(x, y, 1, 1);
        ++area.pixels;
      }
  return area;
}

bool Near(QRgb pixel, int r, int g, int b, int tolerance = 2) {
  return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
         std::abs(qBlue(pixel) - b) <= tolerance;
}

bool LightYellow(QRgb pixel) { return Near(pixel, 255, 255, 224); }
bool Red(QRgb pixel) { return Near(pixel, 255, 0, 0, 40); }
// A shade between blue and white: blue full, red and green equal, not white.
bool BlueToWhite(QRgb pixel) {
  return qBlue(pixel) >= 250 && std::abs(qRed(pixel) - qGreen(pixel)) <= 3 && qRed(pixel) <= 240;
}

// The largest area of accepted pixels on any page, as a solid block of them.
template <typename Wanted>
CArea LargestArea(const std::vector<QImage>& pages, Wanted wanted) {
  CArea largest;
  for (const QImage& page : pages)
    if (const CArea area = AreaOf(page, wanted); area.pixels > largest.pixels) largest = area;
  return largest;
}

// The commonest red among the pure shades of a row of the area (0 at blue, 255 at white), the
// field's text left out; -1 without any.
int RowRed(const QImage& page, const QRect& area, int y) {
  int counts[256] = {};
  for (int x = area.left(); x <= area.right(); ++x)
    if (const QRgb p = page.pixel(x, y); qBlue(p) == 255 && qRed(p) == qGreen(p)) ++counts[qRed(p)];
  const int* most = std::max_element(std::begin(counts), std::end(counts));
  return *most ? int(most - counts) : -1;
}

TEST(ProgramFillTest, OnAVirtualDisplayTheFieldFillButtonFillsTheEditedField) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  for (const std::string scenario : {"fill", "more", "effects", "escape", "boxes", "lines"}) {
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
    if (scenario == "more" || scenario == "escape") continue;

    const fs::path before = folders.Root() / "before.ztx", filled = folders.Root() / "filled.ztx",
                   undone = folders.Root() / "undone.ztx";
    ASSERT_TRUE(fs::exists(before) && fs::exists(filled) && fs::exists(undone)) << scenario;
    {
      SCOPED_TRACE(scenario + ": saved after Ctrl+Z");
      ExpectSameChart(before, undone);
    }
    const std::vector<QImage> original = PrintedPages(folders, before), printed = PrintedPages(folders, filled),
                              afterUndo = PrintedPages(folders, undone);
    ASSERT_FALSE(printed.empty()) << scenario;
    if (scenario == "lines") {
      EXPECT_LT(LargestArea(original, Red).pixels, 5) << "the sample has no red of its own";
      EXPECT_LT(LargestArea(afterUndo, Red).pixels, 5) << "Ctrl+Z takes the line's colour back";
      const CArea line = LargestArea(printed, Red);
      const int length = std::max(line.bounds.width(), line.bounds.height());
      EXPECT_GE(length, 100) << "the line's branch prints red";
      // Scaled to the page, a 1-point line prints thinner than a pixel and pales; 3 points print
      // a solid red pixel or more across along the whole length.
      EXPECT_GE(line.pixels, length) << "the red line prints 3 points wide";
      continue;
    }
    if (scenario == "boxes") {
      EXPECT_LT(LargestArea(original, LightYellow).pixels, 5) << "the sample has no Light Yellow of its own";
      EXPECT_LT(LargestArea(afterUndo, LightYellow).pixels, 5) << "Ctrl+Z takes the fills back";
      int filled = 0;
      for (const QImage& page : printed) filled += AreaOf(page, LightYellow).pixels;
      EXPECT_GE(filled, 400) << "the two boxes print Light Yellow";
      continue;
    }
    if (scenario == "fill") {
      EXPECT_LT(LargestArea(original, LightYellow).pixels, 5) << "the sample has no Light Yellow of its own";
      EXPECT_LT(LargestArea(afterUndo, LightYellow).pixels, 5) << "Ctrl+Z takes the fill back";
      const CArea field = LargestArea(printed, LightYellow);
      EXPECT_GE(field.pixels, 100) << "the printed field is Light Yellow";
      EXPECT_GE(field.pixels, field.bounds.width() * field.bounds.height() * 6 / 10) << "as one filled block, its text on it";
      continue;
    }
    // Aligned to the chart, the gradient runs from blue at the chart's top towards white at its
    // bottom: the field near the top prints in deep shades of blue, lighter row by row.
    EXPECT_LT(LargestArea(original, BlueToWhite).pixels, 5) << "the sample has no such shades of its own";
    EXPECT_LT(LargestArea(afterUndo, BlueToWhite).pixels, 5) << "Ctrl+Z takes the gradient back";
    const QImage* page = nullptr;
    CArea field;
    for (const QImage& each : printed)
      if (const CArea area = AreaOf(each, BlueToWhite); area.pixels > field.pixels) field = area, page = &each;
    ASSERT_NE(page, nullptr) << "no shades of blue printed";
    EXPECT_GE(field.pixels, 100);
    std::vector<int> reds;
    for (int y = field.bounds.top(); y <= field.bounds.bottom(); ++y)
      if (const int red = RowRed(*page, field.bounds, y); red >= 0) reds.push_back(red);
    ASSERT_GE(reds.size(), 4u);
    EXPECT_LT(reds.front(), 128) << "near blue at the top";
    EXPECT_LT(reds.front(), reds.back()) << "lighter downwards";
    EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end())) << "row by row";
  }
}

}  // namespace

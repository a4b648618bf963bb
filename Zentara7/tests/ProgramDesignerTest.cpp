// The Box Layout page in the program on a virtual X display (tests/programs/DesignerRun.cpp, which
// tells each check that fails): "Text Box" dragged from the list below a box's first item and
// "Hello" typed into it; Cancel leaves the project as it was, OK prints "Hello" under the box's
// first line, and Ctrl+Z gives the project back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedParts.h"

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

bool CanRun() { return fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/xdotool") && fs::exists("/usr/bin/pdftotext"); }

TEST(ProgramDesignerTest, OnAVirtualDisplayATextBoxTypedInPlacePrintsUnderTheBoxsFirstLine) {
  if (!CanRun()) GTEST_SKIP() << "no xvfb-run, xdotool or pdftotext";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_DESIGNER_RUN, project.string()}), env, 240);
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

}  // namespace

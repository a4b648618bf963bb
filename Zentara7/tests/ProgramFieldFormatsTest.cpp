// Format Fields and Spacing in the program on a virtual X display (tests/programs/FieldFormatsRun.cpp,
// which tells each check that fails): a bold "Name" prints in a bold face with every word at least
// as wide and some wider (the sample's titles print bold already), and after Ctrl+Z the chart is saved as it was; a manager spacing of half
// an inch for the entire chart is read back from the saved file and prints the levels further apart;
// a money field given no decimal digits prints whole amounts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "SavedParts.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "vlx/XChPosition.h"

namespace {

namespace fs = std::filesystem;

program::Outcome RunFieldFormats(program::CProgramFolders& folders, const char* scenario) {
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_FIELDFORMATS_SCENARIO"] = scenario;
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  return folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_FIELDFORMATS_RUN, project.string()}), env, 240);
}

bool CanRunFieldFormats() { return fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/xdotool"); }

std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> chunk{};
    while (size_t read = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), read);
    pclose(pipe);
  }
  return output;
}

struct CPrintedWord {
  std::string text;
  double width = 0, y = 0;
};

// The chart as `-pt` prints it: its fonts as pdffonts lists them, and the words of its first page.
struct CPrinted {
  std::string fonts;
  std::vector<CPrintedWord> words;
};

CPrinted Printed(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  CPrinted result;
  result.fonts = CommandOutput("pdffonts '" + pdf.string() + "'");
  std::istringstream lines(CommandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' -"));
  for (std::string line; std::getline(lines, line);) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    char word[128] = {};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%127[^<]", &x0, &y0, &x1,
                    &y1, word) == 5)
      result.words.push_back({word, x1 - x0, (y0 + y1) / 2});
  }
  return result;
}

bool HasBoldFace(const std::string& fonts) { return fonts.find("Bold") != std::string::npos; }

TEST(ProgramFieldFormatsTest, OnAVirtualDisplayABoldNamePrintsBolderAndUndoGivesTheChartBack) {
  if (!CanRunFieldFormats()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunFieldFormats(folders, "fields");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path before = folders.Root() / "before.ztx", formatted = folders.Root() / "formatted.ztx",
                 undone = folders.Root() / "undone.ztx";
  ASSERT_TRUE(fs::exists(before) && fs::exists(formatted) && fs::exists(undone));
  ExpectSameChart(before, undone);
  const CPrinted plain = Printed(folders, before), bold = Printed(folders, formatted);
  EXPECT_TRUE(HasBoldFace(bold.fonts)) << bold.fonts;
  ASSERT_EQ(plain.words.size(), bold.words.size());
  int wider = 0;
  for (size_t i = 0; i < plain.words.size(); ++i) {
    EXPECT_EQ(plain.words[i].text, bold.words[i].text);
    EXPECT_GE(bold.words[i].width + 0.01, plain.words[i].width) << plain.words[i].text;
    wider += bold.words[i].width > plain.words[i].width + 0.01 ? 1 : 0;
  }
  EXPECT_GT(wider, 0);
}

TEST(ProgramFieldFormatsTest, OnAVirtualDisplayHalfAnInchOfManagerSpacingReachesTheSavedBoxes) {
  if (!CanRunFieldFormats()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunFieldFormats(folders, "spacing");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path before = folders.Root() / "before.ztx", spaced = folders.Root() / "spaced.ztx";
  ASSERT_TRUE(fs::exists(spaced));
  CNullHost host;
  CSavedChart saved(host, spaced);
  ASSERT_TRUE(saved.Opened());
  struct CSpacings {
    int boxes = 0, halfInch = 0;
  } counted;
  saved.Project()->ForEachBox(
      [](XChPosition* box, void* context) {
        auto& counts = *static_cast<CSpacings*>(context);
        CSpacingStyle spacing(CSpacingStyle::kAllMembers);
        if (!box->GetSpacingStyle(spacing, 0)) return;
        ++counts.boxes;
        counts.halfInch += std::abs(spacing.topSpacing - 0.5) < 1e-9 ? 1 : 0;
      },
      &counted);
  EXPECT_GT(counted.boxes, 0);
  EXPECT_EQ(counted.halfInch, counted.boxes);
  const auto spread = [](const CPrinted& printed) {
    double top = 1e9, bottom = -1e9;
    for (const CPrintedWord& word : printed.words) top = std::min(top, word.y), bottom = std::max(bottom, word.y);
    return bottom - top;
  };
  EXPECT_GT(spread(Printed(folders, spaced)), spread(Printed(folders, before)));
}

// The words of the first page that hold the text.
int PrintedWordsWith(const CPrinted& printed, const std::string& text) {
  int count = 0;
  for (const CPrintedWord& word : printed.words) count += word.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}

TEST(ProgramFieldFormatsTest, OnAVirtualDisplayAMoneyFieldGivenNoDecimalDigitsPrintsWholeAmounts) {
  if (!CanRunFieldFormats()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const program::Outcome run = RunFieldFormats(folders, "money");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path budget = folders.Root() / "budget.ztx", whole = folders.Root() / "whole.ztx";
  ASSERT_TRUE(fs::exists(budget) && fs::exists(whole));
  const CPrinted cents = Printed(folders, budget), rounded = Printed(folders, whole);
  const int amounts = PrintedWordsWith(cents, "4,321.56");
  EXPECT_GT(amounts, 0);
  EXPECT_EQ(PrintedWordsWith(rounded, "4,321.56"), 0);
  EXPECT_EQ(PrintedWordsWith(rounded, "4,322"), amounts);
}

}  // namespace

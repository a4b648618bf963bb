// Find and Replace in the program on a virtual X display (tests/programs/FindRun.cpp, which tells
// each check that fails): Ctrl+F, Find All, the steps and the wrap question, Ctrl+Shift+G, and
// Ctrl+R's Replace All undone to the original bytes; the replaced chart printed with -pt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The text pdftotext reads from the chart printed with -pt, its white space as single blanks.
std::string PrintedWords(program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  std::string text, words;
  if (FILE* pipe = ::popen(("pdftotext '" + pdf.string() + "' - 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    ::pclose(pipe);
  }
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    if (!blank) words += c;
    else if (!words.empty() && words.back() != ' ') words += ' ';
  }
  return words;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

TEST(ProgramFindTest, OnAVirtualDisplayTheFindWindowFindsStepsAndReplaces) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_FIND_RUN, project.string()}),
      folders.VirtualDisplayEnvironment("find"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  // Printed, each "Sales" of the sample reads "Sales Dept" exactly once.
  const fs::path replaced = folders.Root() / "replaced.ztx";
  ASSERT_TRUE(fs::exists(replaced));
  const size_t before = Count(PrintedWords(folders, project), "Sales");
  ASSERT_GT(before, 0u);
  const std::string after = PrintedWords(folders, replaced);
  EXPECT_EQ(Count(after, "Sales Dept"), before);
  EXPECT_EQ(Count(after, "Sales"), before);
  EXPECT_EQ(Count(after, "Dept Dept"), 0u);
}

}  // namespace

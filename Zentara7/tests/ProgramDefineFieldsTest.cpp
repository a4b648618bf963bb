// Define Fields in the program on a virtual X display (tests/programs/DefineFieldsRun.cpp, which
// tells each check that fails): a mapped Department over Title made through Mapping and looked up
// in the boxes, the chart printed with -pt; its undo saved gives the original fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    ::pclose(pipe);
  }
  return text;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(ProgramDefineFieldsTest, OnAVirtualDisplayAMappedFieldIsDefinedPrintedAndUndone) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("definefields");
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_DEFINEFIELDS_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  // The chart as defined prints from the command line.
  const fs::path defined = folders.Root() / "defined.ztx", pdf = folders.Root() / "defined.pdf";
  ASSERT_TRUE(fs::exists(defined));
  const program::Outcome printed = folders.Run({"-pt", defined.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  ASSERT_EQ(printed.status, 0) << printed.errors;
  // The printed sub-chart holds the two accountants; its other boxes default (the engineers are
  // in a collapsed branch and a sub-chart of their own, which the run checks).
  const std::string text = Output("pdftotext '" + pdf.string() + "' - 2>&1");
  EXPECT_EQ(Count(text, "Accountant\nFinance\n"), 2) << text;
  EXPECT_EQ(Count(text, "Finance"), 2) << text;
  EXPECT_GE(Count(text, "Other"), 20) << text;
}

}  // namespace

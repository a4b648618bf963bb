// A formula field in the program on a virtual X display (tests/programs/FormulaFieldRun.cpp, which
// tells each check that fails): Count over the direct subordinates, defined through the formula
// sheet, shows each manager's count in the boxes and prints; its undo gives the original fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFormulaFieldTest, OnAVirtualDisplayACountOfSubordinatesIsDefinedPrintedAndUndone) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("formulafield");
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_FORMULAFIELD_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path defined = folders.Root() / "formula.ztx", pdf = folders.Root() / "formula.pdf";
  ASSERT_TRUE(fs::exists(defined));
  const program::Outcome printed = folders.Run({"-pt", defined.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  EXPECT_TRUE(fs::exists(pdf));
}

}  // namespace

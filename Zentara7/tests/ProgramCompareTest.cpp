// Chart > Compare Charts in the program on a virtual X display (tests/programs/CompareRun.cpp,
// which tells each check that fails): the sample against a changed copy of it, as text and XML.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramCompareTest, TheSampleAgainstAChangedCopyGivesEachKindOfChange) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "no xvfb-run";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_COMPARE_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("compare"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(folders.Root() / "delta.txt"));
  EXPECT_TRUE(fs::exists(folders.Root() / "delta.xml"));
}

}  // namespace

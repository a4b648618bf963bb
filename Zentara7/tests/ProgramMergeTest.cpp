// Chart > Merge Charts in the program on a virtual X display (tests/programs/MergeChartsRun.cpp,
// which tells each check that fails): the sample merged with a changed copy of it into a new
// document.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramMergeTest, TheSampleAndAChangedCopyMergeIntoANewDocument) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "no xvfb-run";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_MERGE_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("merge"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

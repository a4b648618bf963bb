// The Quick Chart palette in the program on a virtual X display (tests/programs/QuickChartRun.cpp,
// which tells each check that fails): a box of the sample selected, Add Subordinate clicked, the
// balloon following the pointer and folded with its tab, the "boxes" link clicked.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramQuickChartTest, OnAVirtualDisplayAddSubordinateInsertsAndTheBalloonAndBoxesLinkAnswerThePointer) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const char* kept = std::getenv("ZT_VIEW_PICTURES");
  const fs::path pictures = kept && *kept ? fs::path(kept) : folders.Root() / "pictures";
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = pictures.string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_QUICKCHART_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const char* name : {"quickchart-shown.png", "quickchart-selected.png", "quickchart-added.png",
                           "quickchart-balloon.png", "quickchart-folded.png", "quickchart-unfolded.png",
                           "quickchart-boxes.png"})
    EXPECT_TRUE(fs::exists(pictures / name)) << name;
}

}  // namespace

// The chart tools end to end, in the program on a virtual X display: boxes inserted with the
// Insert menu and F2 and named, one moved freely, a line, a text box and a rectangle drawn, a
// branch deleted and brought back, the file saved and reopened (tests/programs/ToolsRun.cpp, which
// tells each check that fails). The pictures it takes along the way are kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramToolsTest, OnAVirtualDisplayTheToolsBuildTheChartAndTheFileKeepsIt) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx", pictures = folders.Root() / "pictures";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = pictures.string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_TOOLS_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const char* name : {"tools-subordinate.png", "tools-moved.png", "tools-drawn.png", "tools-deleted.png"})
    EXPECT_GT(fs::exists(pictures / name) ? fs::file_size(pictures / name) : 0, 0u) << name;
}

}  // namespace

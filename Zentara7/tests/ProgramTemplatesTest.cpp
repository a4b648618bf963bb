// The Templates palette of the program on a virtual X display (tests/programs/TemplatesRun.cpp): a
// first start copies the installation's templates, the palette shows them, a double click chooses
// one and a template copied into the folder appears.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramTemplatesTest, AFirstStartShowsTheInstallationsTemplatesAndAFileCopiedInAppears) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/import"))
    GTEST_SKIP() << "no xvfb-run, xdotool or import";
  program::CProgramFolders folders;
  fs::create_directories(folders.Root() / "Documents");
  const char* pictures = std::getenv("ZT_VIEW_PICTURES");
  const fs::path screen = (pictures && *pictures ? fs::path(pictures) : folders.Root()) / "templates.png";
  fs::create_directories(screen.parent_path());
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_TEMPLATES_SCREEN"] = screen.string();
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_TEMPLATES_RUN}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(screen));
}

}  // namespace

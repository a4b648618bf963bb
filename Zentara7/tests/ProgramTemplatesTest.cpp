// The Templates palette of the program on a virtual X display (tests/programs/TemplatesRun.cpp): a
// first start copies the installation's templates, the palette shows them, a double click applies
// one, a design dragged onto the chart is taken, and a template copied into the folder appears; a
// second start copies nothing over the user's changed template.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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

  // The user changes an installed template; the next start keeps it so.
  const fs::path templates = folders.Root() / "Documents" / "My Charts" / "Templates";
  fs::copy_file(templates / "Two Colours.ztxt", templates / "Classic.ztxt", fs::copy_options::overwrite_existing);
  env["ZT_TEMPLATES_SECOND_START"] = "1";
  const program::Outcome second = folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_TEMPLATES_RUN}), env, 240);
  EXPECT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(Bytes(templates / "Classic.ztxt"), Bytes(templates / "Two Colours.ztxt"));
}

}  // namespace

// The Profile panel in the program on a virtual X display (tests/programs/ProfileRun.cpp, which
// tells each check that fails): the selected box's values as the screen shows them and a screen
// reader lists them, Next and Previous, a title typed in place and undone (saved as it was, but for
// the save's stamps), the other profile
// picked, printing and the preview; a composite profile's grids and tabs, edited in place; an HTML
// profile's page, read from a file and from python3's http server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedParts.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramProfileTest, OnAVirtualDisplayThePanelShowsAndEditsTheSelectedBox) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/tesseract"))
    GTEST_SKIP() << "no xvfb-run, xdotool or tesseract";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  // With the accessibility service on its own session bus, the run also reads the panel's rows
  // as a screen reader does.
  const fs::path session = "/usr/bin/dbus-run-session", launcher = "/usr/libexec/at-spi-bus-launcher";
  const bool readable = fs::exists(session) && fs::exists(launcher) && fs::exists("/usr/lib/python3/dist-packages/pyatspi");
  std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("profile");
  std::vector<std::string> command{ZT_PROFILE_RUN, project.string()};
  std::vector<std::string> arguments = program::VirtualDisplay(command);
  const char* started = xvfb.c_str();
  if (readable) {
    environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
    command.insert(command.begin(), {"/bin/sh", "-c", launcher.string() + " --launch-immediately & exec \"$0\" \"$@\""});
    arguments = program::VirtualDisplay(command);
    arguments.insert(arguments.begin(), {"--", xvfb.string()});
    started = session.c_str();
  }
  const program::Outcome run = folders.RunWith(started, arguments, environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectSameChart(folders.Root() / "before.ztx", folders.Root() / "undone.ztx");
}

}  // namespace

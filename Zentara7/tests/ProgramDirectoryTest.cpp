// The Directory panel in the program on a virtual X display (tests/programs/DirectoryRun.cpp,
// which tells each check that fails): every person of the chart once, the unassigned ones, a label
// sorting up and down, a phone typed in place and undone (saved as it was, but for the save's
// stamps), and an unassigned person deleted after the question and brought back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedParts.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramDirectoryTest, OnAVirtualDisplayThePanelListsSortsAndEditsThePersons) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/tesseract"))
    GTEST_SKIP() << "no xvfb-run, xdotool or tesseract";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("directory");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_DIRECTORY_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectSameChart(folders.Root() / "before.ztx", folders.Root() / "undone.ztx");
}

}  // namespace

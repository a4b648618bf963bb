// The Search panel in the program on a virtual X display (tests/programs/SearchRun.cpp, which
// tells each check that fails): the default columns as one step, engineers found by a condition,
// a title sorting up and down, the placement mark selecting a box, and Ctrl+Z taking the columns
// back; the two saved states are read again with the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "vlx/XChReports.h"

namespace {

namespace fs = std::filesystem;

bool HasSearchColumns(const fs::path& file) {
  CNullHost host;
  CSavedChart saved(host, file);
  XPtr<XChIndex> index;
  return saved.Opened() && saved.Project()->GetFirstBuiltInIndex(&index, false) && index;
}

TEST(ProgramSearchTest, OnAVirtualDisplayThePanelFindsSortsAndSelectsAndItsColumnsAreOneStep) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/tesseract"))
    GTEST_SKIP() << "no xvfb-run, xdotool or tesseract";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_SEARCH_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("search"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(HasSearchColumns(folders.Root() / "defined.ztx"));
  EXPECT_FALSE(HasSearchColumns(folders.Root() / "undone.ztx"));
}

}  // namespace

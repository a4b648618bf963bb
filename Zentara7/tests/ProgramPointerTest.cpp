// The chart window end to end, in the program on a virtual X display with the display's own pointer
// and keys (tests/programs/PointerRun.cpp, which tells each check that fails): a box resized and
// saved, the selection resized and undone, a comment typed, a sort through its dialog, and charts
// inserted, renamed and deleted through the tabs' menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>

#include "NullHost.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CPosLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

namespace fs = std::filesystem;

using SizeById = std::map<LONG, std::pair<double, double>>;

// Each box's stored least size in the file.
SizeById StoredSizes(const fs::path& file) {
  CNullHost host;
  XPtr<XProject> project;
  SizeById sizes;
  if (XOpenProjectFile(&project, &host, fs::absolute(file).u16string().c_str(), eflProject7, ETemplateType(-1)) != 0)
    return sizes;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        CPosLayout layout(CPosLayout::M_MIN_SIZE);
        if (box->GetPosLayout(layout, 0)) (*static_cast<SizeById*>(context))[box->GetId()] = layout.minSize;
      },
      &sizes);
  return sizes;
}

// The program's run of the scenario on the project, on a virtual X display.
program::Outcome RunScenario(program::CProgramFolders& folders, const char* scenario, const fs::path& project) {
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_POINTER_SCENARIO"] = scenario;
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  return folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_POINTER_RUN, project.string()}),
                         env, 240);
}

bool HasVirtualDisplay() { return fs::exists("/usr/bin/xvfb-run") && fs::exists("/usr/bin/xdotool"); }

TEST(ProgramPointerTest, OnAVirtualDisplayABoxsCornerDraggedWithThePointerSavesItsLargerSize) {
  if (!HasVirtualDisplay()) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const SizeById before = StoredSizes(project);
  ASSERT_FALSE(before.empty());
  const program::Outcome run = RunScenario(folders, "resize-box", project);
  EXPECT_EQ(run.status, 0) << run.errors;
  const SizeById after = StoredSizes(project);
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (const auto& [id, size] : after) {
    const std::pair<double, double> old = before.at(id);
    if (size == old) continue;
    ++changed;
    EXPECT_GT(size.first, old.first) << id;
    EXPECT_GT(size.second, old.second) << id;
  }
  EXPECT_EQ(changed, 1);
}

// Each scenario's run checks the window, the project and the Undo step as it goes.
TEST(ProgramPointerTest, OnAVirtualDisplayThePointerAndKeysEditTheChartInPlace) {
  if (!HasVirtualDisplay()) GTEST_SKIP() << "no xvfb-run or xdotool";
  for (const char* scenario : {"resize-selection", "comment", "sort", "charts", "tool-escape"}) {
    program::CProgramFolders folders;
    const fs::path project = folders.Root() / "sample.ztx";
    fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
    const program::Outcome run = RunScenario(folders, scenario, project);
    EXPECT_EQ(run.status, 0) << scenario << "\n" << run.errors;
  }
}

}  // namespace

// A box resized end to end, in the program on a virtual X display with the display's own pointer
// (tests/programs/ResizeRun.cpp, which tells each check that fails): the saved file holds the
// larger size of that one box and of no other.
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

TEST(ProgramResizeTest, OnAVirtualDisplayABoxsCornerDraggedWithThePointerSavesItsLargerSize) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const SizeById before = StoredSizes(project);
  ASSERT_FALSE(before.empty());
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), {"-a", "-s", "-screen 0 1280x1024x24 -dpi 96", ZT_RESIZE_RUN, project.string()}, env, 240);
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

}  // namespace

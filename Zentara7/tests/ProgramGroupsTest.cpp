// Manage Groups in the program on a virtual X display (tests/programs/GroupsRun.cpp, which tells
// each check that fails): a group added with its criterion and display hides the other boxes in one
// step that Ctrl+Z takes back, and the chart saved with it prints the test engineers and the
// engineers' managers without the accountants and the dispatcher; the names the dialog refuses, Copy, Delete and an in-place rename.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramGroupsTest, OnAVirtualDisplayManageGroupsAddsAGroupThatHidesTheOtherBoxes) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("groups");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_GROUPS_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  const auto printed = [&](const fs::path& chart) {
    const fs::path pdf = fs::path(chart).replace_extension(".pdf");
    const program::Outcome print = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
    EXPECT_EQ(print.status, 0) << print.errors;
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext '" + pdf.string() + "' - 2>&1").c_str(), "r")) {
      char buffer[4096];
      for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
      ::pclose(pipe);
    }
    return text;
  };
  const fs::path engineers = folders.Root() / "engineers.ztx";
  ASSERT_TRUE(fs::exists(engineers));
  const std::string all = printed(project), grouped = printed(engineers);
  for (const char* hidden : {"Accountant", "Dispatcher"}) {
    EXPECT_NE(all.find(hidden), std::string::npos) << hidden << " in\n" << all;
    EXPECT_EQ(grouped.find(hidden), std::string::npos) << hidden << " in\n" << grouped;
  }
  // The run shows the quality lead's test engineers; the platform lead's engineers are in a
  // sub-chart of their own, which the first page does not print.
  for (const char* shown : {"Test Engineer", "Chief Technology Officer", "Quality Lead", "Platform Lead"})
    EXPECT_NE(grouped.find(shown), std::string::npos) << shown << " in\n" << grouped;
}

}  // namespace

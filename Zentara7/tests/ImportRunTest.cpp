// An import from the command line, the program run as a child over the test adapter: the chart it
// writes, where it writes it, and the runs that must leave the files as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "NullHost.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

std::string Contents(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// Thirty people, three under each of the first ones: four levels.
void WriteStaff(const fs::path& file, int people = 30) {
  std::ofstream staff(file);
  staff << "name\tid\treportsto\n";
  for (int id = 1; id <= people; ++id) staff << "P" << id << "\t" << id << "\t" << (id == 1 ? "" : std::to_string((id + 1) / 3)) << "\n";
}

struct ImportRunTest : ::testing::Test {
  program::Outcome Run(const std::vector<std::string>& arguments, const char* adapter = "1", bool display = false) const {
    std::map<std::string, std::string> env = folders.Environment(display);
    env["ZT_TEST_ADAPTER"] = adapter;
    return folders.RunWith(ZT_PROGRAM, arguments, env, 120);
  }
  // The boxes of the saved chart, -1 when it does not open; the refresh stamp must be set. The
  // import's marks stay for the first opening when the run did not open the chart itself (-c);
  // a chart the run opened as a document was saved after that opening had taken them.
  int SavedBoxes(const fs::path& file, bool marked = false) {
    XPtr<XProject> saved;
    if (XOpenProjectFile(&saved, &host, fs::absolute(file).u16string().c_str(), eflProject7, ETemplateType(-1)) != 0) return -1;
    for (const LONG mark : {1178, 1229}) {
      XVariant value;
      EXPECT_EQ(saved->GetParameterValue(mark, -1, value) && value.GetByte() == 1, marked) << mark;
    }
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    saved->EnumScenarios(&items);
    XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
    if (scenario) scenario->EnumHierarchies(&items);
    XPtr<XChHierarchy> hierarchy(scenario && items && items->GetNext(&item) ? item.get() : nullptr);
    EXPECT_TRUE(hierarchy && hierarchy->GetRefreshStamp(nullptr, 0) > 0) << "no refresh stamp";
    int boxes = 0;
    saved->ForEachBox([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &boxes);
    SavePicture(saved.get(), file.stem().string());
    return boxes;
  }
  // The split rule the saved chart keeps (its mode, value and branch count; "none" without one)
  // and whether opening the chart cut it into sub-charts.
  std::string SavedSplit(const fs::path& file) {
    XPtr<XProject> saved;
    if (XOpenProjectFile(&saved, &host, fs::absolute(file).u16string().c_str(), eflProject7, ETemplateType(-1)) != 0) return "unreadable";
    XPtr<XChSubChart> top;
    XPtr<XChart> chart;
    if (!saved->GetFirstSubChart(&top) || !top || !top->GetChart(&chart) || !chart) return "no chart";
    CSplitStyle style(CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE | CSplitStyle::M_SPLIT_PARAM);
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts(&subCharts);
    const std::string parts = subCharts && subCharts->GetSize() > 1 ? " in sub-charts" : " whole";
    if (!chart->GetSplitStyle(style) || style.splitMode == -1) return "none" + parts;
    const std::string value = style.splitMode == 0 ? std::to_string(style.splitValue.GetLong()) : ToUtf8(style.splitValue.GetText());
    return std::to_string(style.splitMode) + ":" + value + ":" + std::to_string(style.splitParam) + parts;
  }
  // A picture of the chart for a person to look at, when ZT_VIEW_PICTURES names a folder.
  static void SavePicture(XProject* project, const std::string& name) {
    const char* folder = std::getenv("ZT_VIEW_PICTURES");
    if (!folder || !*folder) return;
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    project->EnumScenarios(&items);
    XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
    if (scenario) scenario->EnumCharts(&items);
    XPtr<XChart> chart(scenario && items && items->GetNext(&item) ? item.get() : nullptr);
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetMainSubChart(&main) || !main) return;
    const fs::path picture = fs::path(folder) / ("import-" + name + ".png");
    EXPECT_TRUE(CZTChart::CreatePicture(picture.u16string().c_str(), main.get(), eflPng, false, nullptr, nullptr, nullptr, 96));
  }
  CProgramFolders folders;
  CNullHost host;
};

TEST_F(ImportRunTest, TheImportWritesTheChartTheCommandLineNames) {
  const fs::path root = folders.Root();
  WriteStaff(root / "staff.tab");
  const std::string source = Contents(root / "staff.tab");
  fs::create_directories(root / "out");
  const struct {
    std::vector<std::string> arguments;
    const char* written;
  } cases[] = {
      {{"-q", "-i", "staff.tab", "staff.ztx"}, "staff.ztx"},
      {{"-q", "staff.tab"}, "staff.ztx"},
      {{"-q", "-i", "staff.tab", "out/c.ztx"}, "out/c.ztx"},
      {{"-q", "-c", "-i", "staff.tab", "out/unopened.ztx"}, "out/unopened.ztx"},
  };
  for (const auto& run : cases) {
    fs::remove(root / run.written);
    const program::Outcome outcome = Run(run.arguments);
    EXPECT_EQ(outcome.status, 0) << run.written << ": " << outcome.errors;
    const bool opened = std::find(run.arguments.begin(), run.arguments.end(), "-c") == run.arguments.end();
    EXPECT_EQ(SavedBoxes(root / run.written, !opened), 30) << run.written;
    EXPECT_EQ(Contents(root / "staff.tab"), source);
  }
}

TEST_F(ImportRunTest, ARunThatMayNotWriteEndsWithStatusOneAndLeavesTheFiles) {
  const fs::path root = folders.Root();
  WriteStaff(root / "staff.tab");
  std::ofstream(root / "staff.ztx") << "earlier";
  std::ofstream(root / "plain") << "a file where a folder should be";
  const struct {
    std::vector<std::string> arguments;
    const char* told;
  } refused[] = {
      {{"-q", "-i", "staff.tab", "staff.ztx"}, "staff.ztx already exists; it is replaced only with -y."},
      {{"-q", "-i", "staff.tab", "plain/c.ztx"}, "Cannot create file"},
      {{"-q", "-i", "missing.tab", "m.ztx"}, "Can't open file"},
  };
  for (const auto& run : refused) {
    const program::Outcome outcome = Run(run.arguments);
    EXPECT_EQ(outcome.status, 1) << run.told;
    EXPECT_NE(outcome.errors.find(run.told), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("Do you want"), std::string::npos) << "nobody can answer: " << outcome.errors;
  }
  EXPECT_EQ(Contents(root / "staff.ztx"), "earlier");
  EXPECT_FALSE(fs::exists(root / "m.ztx"));

  const program::Outcome replaced = Run({"-q", "-y", "-i", "staff.tab", "staff.ztx"});
  EXPECT_EQ(replaced.status, 0) << replaced.errors;
  EXPECT_EQ(SavedBoxes(root / "staff.ztx"), 30);
}

// A quiet import reads its source without a progress window, on a display too.
TEST_F(ImportRunTest, AQuietImportAsksForNoProgressWindow) {
  WriteStaff(folders.Root() / "staff.tab");
  for (const bool display : {false, true}) {
    fs::remove(folders.Root() / "staff.ztx");
    const program::Outcome outcome = Run({"-q", "-i", "staff.tab", "staff.ztx"}, "tell-progress", display);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("needs progress 0"), std::string::npos) << display << ": " << outcome.errors;
  }
}

// The split items of the command line become the chart's split rule, on a chart deep enough.
TEST_F(ImportRunTest, TheCommandLinesSplitItemsSplitADeepChart) {
  const fs::path root = folders.Root();
  WriteStaff(root / "deep.tab");
  WriteStaff(root / "flat.tab", 13);
  const struct {
    std::vector<std::string> arguments;
    const char* split;
  } cases[] = {
      {{"-q", "-s1", "2", "-i", "deep.tab", "every.ztx"}, "0:2:-1 in sub-charts"},
      {{"-q", "-s3", "2,3", "-ss", "2", "-i", "deep.tab", "levels.ztx"}, "2:2;3:2 in sub-charts"},
      {{"-q", "-i", "deep.tab", "plain.ztx"}, "none whole"},
      {{"-q", "-s1", "2", "-i", "flat.tab", "flat.ztx"}, "none whole"},
  };
  for (const auto& run : cases) {
    const std::string output = run.arguments.back();
    const program::Outcome outcome = Run(run.arguments);
    ASSERT_EQ(outcome.status, 0) << output << ": " << outcome.errors;
    EXPECT_EQ(SavedSplit(root / output), run.split) << output;
  }
}

}  // namespace

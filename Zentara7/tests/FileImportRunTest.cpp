// Imports from the command line through the real file adapters: a LibreOffice text file, workbooks
// of two writers and an .xls copy become the same chart, its fields typed, the sources untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

std::string FileText(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

TEST(FileImportRunTest, TextAndWorkbooksBecomeTheSameTypedChart) {
  CNullHost host;
  const struct {
    const char* source;
    const char* copy;
    std::vector<std::string> arguments;
    const char* written;
  } runs[] = {
      {"staff.csv", "staff.csv", {"-q", "-i", "staff.csv", "staff.ztx"}, "staff.ztx"},
      {"staff.csv", "staff.csv", {"-q", "staff.csv"}, "staff.ztx"},
      {"staff-office.xlsx", "staff.xlsx", {"-q", "-i", "staff.xlsx", "staff2.ztx"}, "staff2.ztx"},
      {"staff-writer.xlsx", "staff.xlsx", {"-q", "-i", "staff.xlsx", "staff2.ztx"}, "staff2.ztx"},
      {"staff-office.xls", "staff.xls", {"-q", "-i", "staff.xls", "staff3.ztx"}, "staff3.ztx"},
  };
  std::string firstTree;
  for (const auto& run : runs) {
    CProgramFolders folders;
    const fs::path source = folders.Root() / run.copy;
    fs::copy_file(fs::path(ZT_TESTDATA) / "import" / run.source, source);
    const std::string before = FileText(source);
    const program::Outcome outcome = folders.Run(run.arguments);
    ASSERT_EQ(outcome.status, 0) << run.source << ": " << outcome.errors;
    EXPECT_EQ(FileText(source), before) << run.source;
    CSavedChart chart(host, folders.Root() / run.written);
    ASSERT_TRUE(chart.Opened()) << run.source;
    EXPECT_EQ(chart.Boxes(), 40) << run.source;
    const std::string tree = chart.Tree();
    if (firstTree.empty()) firstTree = tree;
    EXPECT_EQ(tree, firstTree) << run.source;
    EXPECT_EQ(tree.substr(0, 14), "Bob Carter 1(C") << "one top box with its three reports: " << tree;
    const XPtr<XChFieldDef> hired = chart.Field("hire date"), salary = chart.Field("salary");
    ASSERT_TRUE(hired && salary) << run.source;
    EXPECT_EQ(hired->GetType(), eftDate) << run.source;
    EXPECT_EQ(salary->GetType(), eftMoney) << run.source;
    chart.SavePicture("file-import-", fs::path(run.source).stem().string() + "-" + std::to_string(&run - runs));
  }
}

TEST(FileImportRunTest, AMissingOrDamagedSourceEndsWithStatusOne) {
  CProgramFolders folders;
  const std::string book = FileText(fs::path(ZT_TESTDATA) / "import" / "staff-office.xlsx");
  std::ofstream(folders.Root() / "cut.xlsx", std::ios::binary) << book.substr(0, book.size() / 2);
  // A protected workbook whose password no earlier run stored: nobody is asked in a run without a window.
  fs::copy_file(fs::path(ZT_TESTDATA) / "xlbridge" / "protected.xlsx", folders.Root() / "locked.xlsx");
  for (const char* missing : {"missing.csv", "missing.xlsx", "missing.xls", "cut.xlsx", "locked.xlsx"}) {
    const program::Outcome outcome = folders.Run({"-q", "-i", missing, "m.ztx"});
    EXPECT_EQ(outcome.status, 1) << missing;
    EXPECT_NE(outcome.errors.find("Can't open file"), std::string::npos) << outcome.errors;
    EXPECT_FALSE(fs::exists(folders.Root() / "m.ztx"));
  }
}

// Data that cannot make the chart it means ends a run without a window with status 1 and the
// reason, naming the records, and leaves the existing chart as it was, with -y too; a manager id
// no record has is told and its person left without a manager.
TEST(FileImportRunTest, BrokenDataIsRefusedWithItsRecordsAndTheChartStays) {
  CNullHost host;
  CProgramFolders folders;
  const fs::path chart = folders.Root() / "staff.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", chart);
  const std::string kept = FileText(chart);
  const std::string book = FileText(fs::path(ZT_TESTDATA) / "import" / "staff-office.xlsx");
  std::ofstream(folders.Root() / "cut.xlsx", std::ios::binary) << book.substr(0, book.size() / 2);
  const std::string header = "id,name,managerid\n";
  const struct {
    const char* name;
    const char* source;  // null: the file is not written
    std::string text;
    const char* told;
  } cases[] = {
      {"no manager column", "flat.csv", "id,name\n1,Ann\n2,Bob\n3,Cy\n", "names the records' manager"},
      {"loop", "loop.csv", header + "1,Ann,4\n2,Bob,1\n3,Cy,1\n4,Di,2\n",
       "Records report to each other in a loop: 1 (1), 4 (4), 2 (2)."},
      {"two in a loop", "pair.csv", header + "1,Ann,\n2,Bob,3\n3,Cy,2\n4,Di,1\n",
       "Records report to each other in a loop: 2 (2), 3 (3)."},
      {"duplicate id", "twice.csv", header + "1,Ann,\n2,Bob,1\n2,Cy,1\n3,Di,1\n",
       "The id 2 is used by several records: 2 (2), 3 (2)."},
      {"header only", "header.csv", header, "no records"},
      {"empty file", "empty.csv", "", "no records"},
      {"missing file", "missing.csv", "", "Can't open file"},
      {"truncated workbook", "cut.xlsx", "", "Can't open file"},
  };
  for (const auto& c : cases) {
    if (c.source != std::string("missing.csv") && c.source != std::string("cut.xlsx"))
      std::ofstream(folders.Root() / c.source, std::ios::binary) << c.text;
    for (const bool yes : {false, true}) {
      std::vector<std::string> arguments{"-q", "-i", c.source, "staff.ztx"};
      if (yes) arguments.push_back("-y");
      const program::Outcome outcome = folders.Run(arguments);
      const std::string what = std::string(c.name) + (yes ? " -y" : "");
      EXPECT_EQ(outcome.status, 1) << what << ": " << outcome.errors;
      EXPECT_NE(outcome.errors.find(c.told), std::string::npos) << what << ": " << outcome.errors;
      EXPECT_EQ(FileText(chart), kept) << what;
    }
  }

  // A manager no record has: the run goes on, and says whom it concerns.
  std::ofstream(folders.Root() / "lost.csv") << header << "1,Ann,\n2,Bob,1\n3,Cy,9\n4,Di,2\n";
  const program::Outcome lost = folders.Run({"-q", "-i", "lost.csv", "staff.ztx", "-y"});
  EXPECT_EQ(lost.status, 0) << lost.errors;
  EXPECT_NE(lost.errors.find("Record 3 (3) reports to 9, which no record has"), std::string::npos) << lost.errors;
  CSavedChart saved(host, chart);
  ASSERT_TRUE(saved.Opened());
  EXPECT_EQ(saved.Boxes(), 3) << saved.Tree();
}

// Without -q, on a virtual X display: the program opens the data file, or the one chosen after
// Data > Import Data, through the wizard's pages (tests/programs/ImportRun.cpp walks them, checks
// that every box of the new chart is drawn and saves the chart where a user chooses).
TEST(FileImportRunTest, OnAVirtualDisplayADataFileOpensThroughTheWizardsPagesAsANewChart) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run";
  CNullHost host;
  // The source on the command line, or chosen after Data > Import Data.
  const struct {
    const char *fixture, *source;
    bool fromMenu;
  } runs[] = {{"staff.csv", "staff.csv", false}, {"staff-office.xlsx", "staff.xlsx", false}, {"staff.csv", "staff.csv", true}};
  for (const auto& row : runs) {
    const std::string name = std::string(row.fromMenu ? "menu-" : "") + fs::path(row.source).extension().string().substr(1);
    SCOPED_TRACE(name);
    CProgramFolders folders;
    const fs::path source = folders.Root() / row.source;
    fs::copy_file(fs::path(ZT_TESTDATA) / "import" / row.fixture, source);
    auto env = folders.VirtualDisplayEnvironment(name);
    std::vector<std::string> arguments = program::VirtualDisplay({ZT_IMPORT_RUN});
    if (row.fromMenu) env["ZT_IMPORT_SOURCE"] = source.string();
    else arguments.push_back(source.string());
    const program::Outcome run = folders.RunWith(xvfb.c_str(), arguments, env, 240);
    EXPECT_EQ(run.status, 0) << run.errors;
    CSavedChart chart(host, folders.Root() / "staff.ztx");
    ASSERT_TRUE(chart.Opened());
    EXPECT_EQ(chart.Boxes(), 40);
  }
}

// The same wizard used with the display's pointer: "name" retyped as a date is refused at the
// warning, and the phone numbers shown in the verify page's tree through "Sho&w Fields...".
TEST(FileImportRunTest, OnAVirtualDisplayTheWizardWarnsBeforeATypeChangeAndShowsTheChosenFields) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  CNullHost host;
  CProgramFolders folders;
  const fs::path source = folders.Root() / "staff.csv";
  fs::copy_file(fs::path(ZT_TESTDATA) / "import" / "staff.csv", source);
  auto env = folders.VirtualDisplayEnvironment("show-fields");
  env["ZT_IMPORT_SHOW_FIELD"] = "phone";
  env["ZT_IMPORT_SHOWN_VALUE"] = "(617) 555-0101";
  std::vector<std::string> arguments = program::VirtualDisplay({ZT_IMPORT_RUN});
  arguments.push_back(source.string());
  const program::Outcome run = folders.RunWith(xvfb.c_str(), arguments, env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  const XPtr<XChFieldDef> name = chart.Field("name");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->GetType(), eftName) << "the refused type change left the name a name";
}

// 60 staff in six levels (record i reports to i / 2), "start" one of three years; record 60's
// manager is no one and records 58 and 59 share a name.
std::string SixLevelStaff() {
  const char* first[] = {"Ann", "Bea", "Cy", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"};
  const char* last[] = {"Ames", "Bell", "Cole", "Dunn", "Esk", "Ford"};
  std::string text = "id,name,managerid,start\n";
  for (int id = 1; id <= 60; ++id) {
    const int named = id == 59 ? 58 : id;
    const std::string name = id == 1    ? "Bob Carter 1"
                             : id == 60 ? "Zoe Lost 60"
                                        : std::string(first[named % 10]) + " " + last[named % 6] + " " + std::to_string(named);
    const std::string manager = id == 1 ? "" : id == 60 ? "99" : std::to_string(id / 2);
    text += std::to_string(id) + "," + name + "," + manager + "," + std::to_string(2000 + id % 3) + "\n";
  }
  return text;
}

// Whether the tree of names shows that name (not a longer one that begins with it), and how deep.
int DepthOf(const std::string& tree, const std::string& name) {
  for (size_t at = tree.find(name); at != std::string::npos; at = tree.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (end < tree.size() && tree[end] != ' ' && tree[end] != '(' && tree[end] != ')') continue;
    int depth = 0;
    for (size_t i = 0; i < at; ++i) depth += tree[i] == '(' ? 1 : tree[i] == ')' ? -1 : 0;
    return depth;
  }
  return -1;
}

// On a virtual display, the dialogs behind the wizard's pages' buttons: duplicates by "name",
// records sorted by name descending, the branch of "Fay Ford 5" cut in Filter Data, peers grouped
// by "start", the unassigned "Zoe Lost 60" dragged onto "Bob Carter 1" in the hierarchy mapper,
// and Yes to the sub-chart question with sub-charts every two levels named from "name".
TEST(FileImportRunTest, OnAVirtualDisplayThePagesDialogsShapeTheChartAndFinishCutsItIntoSubCharts) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  CNullHost host;
  CProgramFolders folders;
  const fs::path source = folders.Root() / "staff.csv";
  std::ofstream(source) << SixLevelStaff();
  auto env = folders.VirtualDisplayEnvironment("import-dialogs");
  env["ZT_IMPORT_OPEN"] = source.string();
  env["ZT_IMPORT_DIALOGS"] = "Fay Ford 5;Zoe Lost 60;Bob Carter 1";
  const program::Outcome run = folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_IMPORT_RUN}), env, 300);
  EXPECT_EQ(run.status, 0) << run.errors;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  const std::string tree = chart.Tree();
  EXPECT_EQ(tree.rfind("Bob Carter 1(", 0), 0u) << tree;
  EXPECT_EQ(DepthOf(tree, "Zoe Lost 60"), 1) << "the orphan reports to Bob Carter 1: " << tree;
  // The branch of record 5: records 5, 10, 11, 20 to 23 and 40 to 47.
  for (const char* cut : {"Fay Ford 5", "Ann Esk 10", "Bea Ford 11", "Ann Cole 20", "Dan Ford 23", "Ann Esk 40", "Hal Ford 47"})
    EXPECT_EQ(DepthOf(tree, cut), -1) << cut << " was cut: " << tree;
  EXPECT_EQ(DepthOf(tree, "Dan Dunn 3"), 1) << tree;
  EXPECT_LT(tree.find("Dan Dunn 3"), tree.find("Cy Cole 2")) << "peers sorted by name descending: " << tree;
  const XPtr<XChFieldDef> name = chart.Field("name");
  ASSERT_TRUE(name);
  XVariant key;
  constexpr LONG kImportOptions = 1204, kDuplicateKey = 6;
  ASSERT_TRUE(chart.Project()->GetParameterValue(kImportOptions, kDuplicateKey, key));
  EXPECT_EQ(key.GetLong(), name->GetId()) << "the name field is the duplicate key";
  const XPtr<XChart> main = chart.Chart();
  ASSERT_TRUE(main);
  XPtr<XIterator> subCharts;
  main->EnumSubCharts(&subCharts);
  EXPECT_GT(subCharts ? subCharts->GetSize() : 0, 1) << "the chart is cut into sub-charts";
  CSplitStyle style(CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE | CSplitStyle::M_SPLIT_REF);
  ASSERT_TRUE(main->GetSplitStyle(style));
  EXPECT_EQ(style.splitMode, 0);
  EXPECT_EQ(style.splitValue.GetLong(), 2);
  EXPECT_EQ(style.splitRef.get(), static_cast<vlx::XObj*>(name.get())) << "sub-charts are named from the name field";
}

}  // namespace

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
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

std::string FileText(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// A saved chart as a person reads it: its boxes by the "name" field, nested by reporting line.
class CSavedChart {
public:
  CSavedChart(CNullHost& host, const fs::path& file) {
    m_opened = XOpenProjectFile(&m_project, &host, fs::absolute(file).u16string().c_str(), eflProject7,
                                ETemplateType(-1)) == 0;
  }
  bool Opened() const { return m_opened; }
  int Boxes() {
    int boxes = 0;
    m_project->ForEachBox([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &boxes);
    return boxes;
  }
  XPtr<XChFieldDef> Field(const std::string& wanted) {
    XPtr<XIterator> fields;
    m_project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
      auto* named = dynamic_cast<XObject*>(item.get());
      if (named && named->HasName() && ToUtf8(named->GetName().str()) == wanted) return XPtr<XChFieldDef>(item.get());
    }
    return {};
  }
  std::string Tree() {
    XPtr<XChart> chart = FirstChart();
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    const XPtr<XChFieldDef> name = Field("name");
    return tree && name ? Dump(tree->GetRootPosition(), name->GetId()) : "no chart";
  }
  void SavePicture(const std::string& name) {
    const char* folder = std::getenv("ZT_VIEW_PICTURES");
    XPtr<XChart> chart = FirstChart();
    XPtr<XChSubChart> main;
    if (!folder || !*folder || !chart || !chart->GetMainSubChart(&main) || !main) return;
    const fs::path picture = fs::path(folder) / ("file-import-" + name + ".png");
    EXPECT_TRUE(CZTChart::CreatePicture(picture.u16string().c_str(), main.get(), eflPng, false, nullptr, nullptr, nullptr, 96));
  }

private:
  XPtr<XChart> FirstChart() {
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    m_project->EnumScenarios(&items);
    XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
    if (scenario) scenario->EnumCharts(&items);
    return XPtr<XChart>(scenario && items && items->GetNext(&item) ? item.get() : nullptr);
  }
  static std::string Dump(XChPosition* box, LONG nameField) {
    std::string text;
    XPtr<XIterator> children;
    if (box) box->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
      auto* child = dynamic_cast<XChPosition*>(item.get());
      XPtr<XChOffice> office;
      XPtr<XChPerson> person;
      XPtr<XChFieldVal> value;
      text += text.empty() ? "" : " ";
      if (child->GetOffice(&office) && office && office->GetPerson(&person) && person->GetFieldVal(nameField, &value))
        text += ToUtf8(GetFieldValText(value.get()).str());
      const std::string below = Dump(child, nameField);
      if (!below.empty()) text += "(" + below + ")";
    }
    return text;
  }

  XPtr<XProject> m_project;
  bool m_opened = false;
};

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
    chart.SavePicture(fs::path(run.source).stem().string() + "-" + std::to_string(&run - runs));
  }
}

TEST(FileImportRunTest, AMissingOrDamagedSourceEndsWithStatusOne) {
  CProgramFolders folders;
  const std::string book = FileText(fs::path(ZT_TESTDATA) / "import" / "staff-office.xlsx");
  std::ofstream(folders.Root() / "cut.xlsx", std::ios::binary) << book.substr(0, book.size() / 2);
  for (const char* missing : {"missing.csv", "missing.xlsx", "missing.xls", "cut.xlsx"}) {
    const program::Outcome outcome = folders.Run({"-q", "-i", missing, "m.ztx"});
    EXPECT_EQ(outcome.status, 1) << missing;
    EXPECT_NE(outcome.errors.find("Can't open file"), std::string::npos) << outcome.errors;
    EXPECT_FALSE(fs::exists(folders.Root() / "m.ztx"));
  }
}

}  // namespace

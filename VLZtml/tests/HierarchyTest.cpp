// Small hand-written hierarchies: how positions and groups become boxes; co-managers as written.
#include <gtest/gtest.h>

#include "ChartBuilder.h"
#include "MarkupDump.h"
#include "MarkupFixture.h"
#include "platform/Xml.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

using namespace markupfixture;

std::string document(const std::string& company) {
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\">"
         "<ztml:hierarchy><ztml:company>" + company + "</ztml:company></ztml:hierarchy></ztml:chart>";
}

// The kinds and display switches of the boxes read, one line each.
std::string shape(const std::string& company) {
  CNullHost host;
  XPtr<XProject> opened;
  EXPECT_EQ(OpenMarkup(document(company), &host, &opened), 0) << company;
  std::string lines, dump = opened ? DumpChart(opened.get()) : "";
  for (size_t at = 0; at < dump.size();) {
    const size_t end = dump.find('\n', at);
    const std::string line = dump.substr(at, end - at);
    lines += line.substr(0, line.find(" shape")) + (line.find(" break") != std::string::npos ? " break" : "") + "\n";
    at = end + 1;
  }
  return lines;
}

TEST(MarkupHierarchy, PositionsAndGroups) {
  struct Case {
    const char* name;
    std::string company, expected;
  } cases[] = {
      {"assistants go first",
       "<ztml:position id=\"Record_1\"><ztml:boxView/><ztml:position id=\"Record_2\"><ztml:boxView/></ztml:position>"
       "<ztml:group id=\"Record_3\" type=\"assistants\"><ztml:position id=\"Record_4\"><ztml:boxView/></ztml:position></ztml:group>"
       "</ztml:position>",
       "/0 kind 4 flags 1800\n/0/0 kind 6 flags 0\n/0/0/0 kind 3 flags 1800\n/0/1 kind 4 flags 1800\n"},
      {"a missing autoWidth is on, false is off",
       "<ztml:position id=\"Record_1\"><ztml:boxView autoWidth=\"false\" collapseAt=\"true\"/></ztml:position>"
       "<ztml:position id=\"Record_2\"><ztml:boxView autoHeight=\"no\" selected=\"true\"/></ztml:position>",
       "/0 kind 4 flags 1100\n/1 kind 4 flags 1800\n"},
      {"a repeated id is skipped with its subtree",
       "<ztml:position id=\"Record_1\"><ztml:boxView/></ztml:position>"
       "<ztml:position id=\"Record_1\"><ztml:boxView/><ztml:position id=\"Record_2\"><ztml:boxView/></ztml:position></ztml:position>"
       "<ztml:position><ztml:boxView/></ztml:position>",
       "/0 kind 4 flags 1800\n"},
      {"a department without members is dropped",
       "<ztml:position id=\"Record_1\"><ztml:boxView/><ztml:group id=\"Record_2\" type=\"department\"/>"
       "<ztml:group id=\"Record_3\" type=\"department\"><ztml:position id=\"Record_4\"><ztml:boxView/></ztml:position></ztml:group>"
       "</ztml:position>",
       "/0 kind 4 flags 1800\n/0/0 kind 6 flags 0\n/0/0/0 kind 4 flags 1800\n"},
      {"co-managers, then their co-box with the box they share",
       "<ztml:position id=\"Record_1\"><ztml:boxView/><ztml:group id=\"Record_2\" type=\"comanagers\">"
       "<ztml:position id=\"Record_3\"><ztml:boxView/></ztml:position><ztml:position id=\"Record_4\"><ztml:boxView/></ztml:position>"
       "</ztml:group><ztml:position id=\"Record_5\" type=\"cobox\"><ztml:boxView/>"
       "<ztml:position id=\"Record_6\"><ztml:boxView/></ztml:position></ztml:position></ztml:position>",
       "/0 kind 4 flags 1800\n/0/0 kind 1 flags 0\n/0/0/0 kind 4 flags 1800\n/0/1 kind 2 flags 1800\n/0/2 kind 2 flags 1800\n"},
      {"a break opens a sub-chart",
       "<ztml:position id=\"Record_1\"><ztml:boxView/><ztml:position id=\"Record_2\"><ztml:boxView breakAt=\"true\"/>"
       "<ztml:position id=\"Record_3\"><ztml:boxView/></ztml:position></ztml:position></ztml:position>",
       "/0 kind 4 flags 1800\n/0/0 kind 4 flags 1800 break\n/0/0/0 kind 4 flags 1800\n/0/0/sub/0 kind 4 flags 1800\n"
       "/0/0/sub/0/0 kind 4 flags 1800\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(shape(c.company), c.expected) << c.name;
}

int personCount(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChScenario> scenario;
  XPtr<XIterator> all;
  if (project->GetFirstSubChart(&subChart) && subChart && subChart->GetScenario(&scenario) >= 0 && scenario)
    scenario->EnumPersons(&all);
  int count = 0;
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) ++count;
  return count;
}

// Co-managers stand in a group of their own, which names the branch of their co-box; the co-box
// follows the group and holds the boxes the co-managers share. It shows nobody, and no person
// comes back for it.
TEST(MarkupHierarchy, CoManagersAreWrittenBeforeTheirCoBox) {
  CNullHost host;
  XPtr<XProject> project = SampleProject(&host);
  CChartBuilder build(project.get());
  XPtr<XChPosition> head = build.Box(build.FirstBox().get(), u"Hal", u"Board");
  XPtr<XChPosition> first = build.Box(head.get(), u"Ida", u"Board");
  build.Box(head.get(), u"Jon", u"Board");
  build.CoManagers(head.get());
  build.Box(first.get(), u"Lou", u"Shared");
  int saved = -1;
  const std::string written = SaveMarkup(project.get(), saved);
  ASSERT_EQ(saved, 0);
  xml::CXmlDocument document;
  ASSERT_TRUE(document.Parse(written));
  document.RegisterNamespace("ztml", "urn:velmora:ztml");
  const std::vector<xmlNodePtr> groups = document.Select(nullptr, "//ztml:group[@type='comanagers']");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(document.Select(groups[0], "ztml:position").size(), 2u);
  EXPECT_EQ(document.Select(groups[0], "@branchInfoRef").size(), 1u);
  const std::vector<xmlNodePtr> next = document.Select(groups[0], "following-sibling::*[1][self::ztml:position][@type='cobox']");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(document.Select(next[0], "ztml:position").size(), 1u);  // the box the co-managers share
  EXPECT_EQ(document.Select(groups[0], "../ztml:position").size(), 1u);  // the co-box alone beside the group
  EXPECT_TRUE(document.Select(next[0], "@personRef").empty());
  const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
  ASSERT_TRUE(opened);
  EXPECT_EQ(personCount(opened.get()), personCount(project.get()));
  EXPECT_EQ(DumpChart(opened.get()), DumpChart(project.get()));
}

}  // namespace

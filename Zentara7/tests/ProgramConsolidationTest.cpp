// Data > Consolidation in the program on a virtual X display (tests/programs/ConsolidationRun.cpp,
// which tells each check that fails), over an OrgTree and unit files made here.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConsolidationCharts.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramConsolidationTest, ANewUserConsolidatesRefreshesAndOpensTheProperties) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  consolidationcharts::CChartFiles files;
  ASSERT_TRUE(files.Write("org.ztx", {u"OrgUnit"}, {{-1, {u"Sales"}}, {0, {u"East"}}, {0, {u"West"}}}));
  XPtr<XProject> sales = files.Make({u"Name", u"Id"}, {{-1, {u"Ann", u"1"}}, {0, {u"Bob", u"2"}}});
  XPtr<XChConstant> constant;
  sales->CreateConstant(&constant, u"Budget", XVariant::kText);
  ASSERT_TRUE(files.Save(sales.get(), "Sales.ztx"));
  ASSERT_TRUE(files.Write("East.ztx", {u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}}));
  ASSERT_TRUE(files.Write("East-changed.ztx", {u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}, {0, {u"Gus", u"7"}}}));
  ASSERT_TRUE(files.Write("West.ztx", {u"Name", u"Id"}, {{-1, {u"Eve", u"5"}}}));
  program::CProgramFolders folders;
  const program::Outcome run =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_CONSOLIDATION_RUN, (files.folder / "org.ztx").string()}),
                      folders.VirtualDisplayEnvironment("consolidation"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace

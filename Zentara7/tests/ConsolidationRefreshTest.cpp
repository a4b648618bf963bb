// F5 on a consolidated chart: the unit files consolidated again, the chart's structure brought
// up to date from them and the first file's look applied again, with the consolidation's messages
// in the refresh log; the command line's refresh does the same without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsolidationCharts.h"
#include "ProgramRun.h"
#include "RefreshFixture.h"
#include "ZT5Wizard/CollaborationUtil.h"
#include "ZT5Wizard/ConsolidationTemplate.h"
#include "platform/ui/MessageBox.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshRun.h"

namespace {

using consolidationcharts::Outline;
namespace fs = std::filesystem;

struct ConsolidationRefreshTest : ::testing::Test {
  consolidationcharts::CChartFiles files;
  XPtr<XProject> chart;
  int shownBoxes = 0;
  CMessageBoxScript script{[this](const MessageBoxRequest&) {
    ++shownBoxes;
    return IDOK;
  }};

  void SetUp() override { Consolidate(0); }

  void Consolidate(DWORD extraFlags) {
    ASSERT_TRUE(files.Write("org.ztx", {u"OrgUnit"}, {{-1, {u"Sales"}}, {0, {u"East"}}, {0, {u"West"}}}));
    XPtr<XProject> sales = files.Make({u"Name", u"Id"}, {{-1, {u"Ann", u"1"}}, {0, {u"Bob", u"2"}}});
    XPtr<XChConstant> constant;
    sales->CreateConstant(&constant, u"Budget", XVariant::kText);
    ASSERT_TRUE(files.Save(sales.get(), "Sales.ztx"));
    ASSERT_TRUE(files.Write("East.ztx", {u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}}));
    ASSERT_TRUE(files.Write("West.ztx", {u"Name", u"Id"}, {{-1, {u"Eve", u"5"}}}));
    CollaborationSettings settings;
    settings.orgTreeFile = files.PathOf("org.ztx");
    settings.chartDirectory = files.Folder();
    settings.flags = CollaborationSettings::kIgnoreFields | CollaborationSettings::kFirstAsTemplate | extraFlags;
    const std::unique_ptr<CollaborationUtil> util = CreateCollaborationUtil(&files.host);
    util->SetSettings(settings);
    util->SetTemplateApplier(&ApplyConsolidationTemplate);
    chart = util->Run(false, nullptr);
    ASSERT_TRUE(chart);
    ASSERT_EQ(Outline(chart.get()), "Ann(Bob(Dan),Eve)");
    // The look comes back with every refresh.
    const XPtr<XChConstant> copied = [&] {
      XPtr<XChConstant> found;
      chart->FindConstant(u"Budget", nullptr, &found);
      return found;
    }();
    ASSERT_TRUE(copied);
    chart->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(copied.get())));
    ASSERT_FALSE(chart->FindConstant(u"Budget", nullptr, nullptr));
  }

  std::vector<std::string> Refresh() {
    Refresh::CRefreshLog log(files.PathOf("made.ztx"));
    XPtr<XProject> out;
    EXPECT_TRUE(Refresh::RefreshProjectInPlace(nullptr, chart.get(), out, &log, false));
    return refreshfixture::RefreshFixture::LogLines(log);
  }
};

// With sub-chart breaks a unit's new box goes into its unit's sub-chart.
TEST_F(ConsolidationRefreshTest, TheStructureFollowsTheFilesAndTheLookIsAppliedAgain) {
  for (const DWORD breaks : {DWORD(0), DWORD(CollaborationSettings::kSubChartBreaks)}) {
    SCOPED_TRACE(breaks);
    chart.Release();
    ASSERT_TRUE(files.Write("East.ztx", {u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}}));
    Consolidate(breaks);
    ASSERT_TRUE(files.Write("East.ztx", {u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}, {0, {u"Gus", u"7"}}}));
    const std::vector<std::string> lines = Refresh();
    EXPECT_EQ(Outline(chart.get()), "Ann(Bob(Dan,Gus),Eve)");
    EXPECT_TRUE(chart->FindConstant(u"Budget", nullptr, nullptr));
    EXPECT_EQ(shownBoxes, 0);
    EXPECT_FALSE(lines.empty());
  }
}

TEST_F(ConsolidationRefreshTest, AUnitFileRemovedIsLoggedAndItsBoxesGo) {
  fs::remove(files.folder / "West.ztx");
  const std::vector<std::string> lines = Refresh();
  EXPECT_EQ(Outline(chart.get()), "Ann(Bob(Dan))");
  const std::string west = ToUtf8(files.PathOf("West.ztx").str());
  const std::vector<std::string> expected{"", "The following errors were detected during the consolidation refresh:",
                                          "File <" + west + "> was not found.", ""};
  EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end())
      << ::testing::PrintToString(lines);
  EXPECT_EQ(shownBoxes, 0);
}

TEST_F(ConsolidationRefreshTest, TheCommandLineRefreshesAConsolidatedChart) {
  const fs::path saved = files.folder / "made.ztx";
  ASSERT_TRUE(files.Save(chart.get(), "made.ztx"));
  fs::remove(files.folder / "West.ztx");
  program::CProgramFolders folders;
  const program::Outcome outcome = folders.Run({"-r", saved.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  XPtr<XProject> refreshed;
  ASSERT_EQ(XOpenProjectFile(&refreshed, &files.host, FromUtf8(saved.string()), eflAny, ettNone), 0);
  EXPECT_EQ(Outline(refreshed.get()), "Ann(Bob(Dan))");
}

}  // namespace

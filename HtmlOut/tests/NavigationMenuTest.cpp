// The side panel's menu of sub-charts: the published ones as a tree under the chart's top
// sub-chart, each entry opening its page in the main frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "MessageLog.h"
#include "SampleChart.h"
#include "site/CNavigationMenuWriter.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

struct CSampleMenu : ::testing::Test {
  htmltest::CSampleChart sample;
  XPtr<XChart> chart;
  XPtr<XChSubChart> top, below;
  htmltest::CMessageLog messages;

  void SetUp() override {
    ASSERT_TRUE(sample.subChart && sample.subChart->GetChart(&chart) && chart);
    ASSERT_TRUE(chart->GetMainSubChart(&top) && top);
    XPtr<XIterator> children;
    ASSERT_TRUE(top->EnumChildSubCharts(&children) && children);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(children->GetNext(&first));
    below = XPtr<XChSubChart>(dynamic_cast<XChSubChart*>(first.get()));
    ASSERT_TRUE(below);
  }
  CString Row(XChSubChart* subChart, int width, const CString& children) const {
    return FormatText("  [\"<img src='spacer.gif' width='%d' height='22' border='0' align='absmiddle' />", width) +
           CString(dynamic_cast<XObject*>(subChart)->GetName()) + u"\", '" + ChartPageName(subChart->GetKey64()) +
           u"', 'vlMain'" + children + u"],\n";
  }
};

}  // namespace

TEST_F(CSampleMenu, PublishedSubChartsAreATreeUnderTheTopOne) {
  const LONGLONG a = top->GetKey64(), b = below->GetKey64();
  struct Case {
    std::vector<LONGLONG> published;
    CString expected;
  } cases[] = {
      {{a, b}, Row(top.get(), 1, u",\n " + Row(below.get(), 17, CString()))},
      {{b}, CString()},  // an unpublished sub-chart hides its branch
      {{a}, Row(top.get(), 1, u",\n ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.published.size());
    CNavigationMenuWriter writer(u"/nowhere/subChartsPage.html", chart.get(), c.published, 2, false, &messages);
    EXPECT_EQ(writer.MenuRows(top.get(), 0), c.expected);
  }
  EXPECT_EQ(ChartPageName(-206158430205LL), u"Chart-206158430205.html");
}

TEST_F(CSampleMenu, ThePageHoldsTheTreeAndANameCannotEndItsScript) {
  sample.project->ExecuteCommand(XCommand(u"R&D \"lab\" \\", static_cast<vlx::XObj*>(below.get())));
  ASSERT_EQ(CString(dynamic_cast<XObject*>(below.get())->GetName()), u"R&D \"lab\" \\");
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("html-menu-" + std::to_string(::getpid()) + ".html");
  const std::vector<LONGLONG> published{top->GetKey64(), below->GetKey64()};
  CNavigationMenuWriter writer(CString(path.u16string()), chart.get(), published, 2, true, &messages);
  ASSERT_TRUE(writer.Write());
  std::ifstream in(path, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  EXPECT_EQ(page.find("<!-- saved from url=(0014)about:internet -->\r\n<html xmlns:v="), 0u);
  EXPECT_NE(page.find("/>R&amp;D &quot;lab&quot; \\\\\", '" + ToUtf8(ChartPageName(below->GetKey64()).str())),
            std::string::npos)
      << page;
  for (const char* part : {"  var TREE1_NODES = [\r\n  [\"<img", "  var tree = new COOLjsTree(\"tree1\", TREE1_NODES, TREE1_FORMAT);\r\n",
                           "  [\"clsNode\", \"second\", \"third\"],\r\n"})
    EXPECT_NE(page.find(part), std::string::npos) << part;

  CNavigationMenuWriter none(CString(), chart.get(), published, 2, false, &messages);
  EXPECT_FALSE(none.Write());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts.front(), u"Internal Error");
}

// Chart and print records read from small hand-written documents: the page settings of the chart,
// and the names that sub-charts take from their titles; page options that come back.
#include <gtest/gtest.h>

#include <array>

#include "MarkupFixture.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "vlx/XCommand.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "values/MarkupA85.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

using namespace markupfixture;

std::string document(const std::string& printInfo, const std::string& charts, const std::string& company) {
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\">"
         "<ztml:hierarchy><ztml:company defaultInfoRef=\"chart_1\">" + company + "</ztml:company></ztml:hierarchy>"
         "<ztml:styles><ztml:prints>" + printInfo + "</ztml:prints><ztml:charts>" + charts + "</ztml:charts></ztml:styles>"
         "</ztml:chart>";
}

// A device-mode block of that many bytes with paper size 9 (A4) in landscape.
std::string devMode(size_t size) {
  std::array<BYTE, 220> block{};
  block[76] = 2;
  block[78] = 9;
  return "<ztml:devmode><![CDATA[" + ZT4::EncodeA85Text(block.data(), size) + "]]></ztml:devmode>";
}

TEST(MarkupChartRecords, PageSettingsOfTheChart) {
  constexpr DWORD kShown = CSubChartStyle::F_CENTER_HORIZONTALLY | CSubChartStyle::F_CENTER_VERTICALLY | CSubChartStyle::F_DOWN_THEN_OVER;
  struct Case {
    const char* name;
    std::string printInfo;
    DWORD flags;
    int32_t across, paper;
  } cases[] = {
      {"centring missing is on, over and down", "printOverAndDown=\"true\" pageAcross=\"3\">", 0x43, 3, 1},
      {"centring off; no pages across", "centerHorizontally=\"false\" centerVertically=\"false\" pageAcross=\"0\">", 0, 1, 1},
      {"the paper from the device block", "centerVertically=\"false\">" + devMode(220), 0x1, 1, 9},
      {"a short device block is ignored", "centerVertically=\"false\">" + devMode(40), 0x1, 1, 1},
  };
  for (const Case& c : cases) {
    CRichTextHost host;
    XPtr<XProject> opened;
    const std::string print = "<ztml:printInfo id=\"PrintInfo_1\" " + c.printInfo + "</ztml:printInfo>";
    ASSERT_EQ(OpenMarkup(document(print, "<ztml:chartInfo id=\"chart_1\" printInfoRef=\"PrintInfo_1\"/>", ""), &host, &opened), 0)
        << c.name;
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(opened->GetFirstSubChart(&subChart) && subChart);
    CSubChartStyle page(-1);
    subChart->GetSubChartStyle(page);
    EXPECT_EQ(page.pageFlags & kShown, c.flags) << c.name;
    EXPECT_EQ(page.pageAcross, c.across) << c.name;
    EXPECT_EQ(page.paperSize, c.paper) << c.name;
  }
}

// The names of the sub-charts that are not the main one.
std::vector<std::string> breakNames(XProject* project) {
  XPtr<XChSubChart> main;
  XPtr<XChart> chart;
  project->GetFirstSubChart(&main);
  main->GetChart(&chart);
  XPtr<XIterator> all;
  chart->EnumSubCharts(&all);
  std::vector<std::string> names;
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) {
    if (item.get() == static_cast<vlx::XObj*>(main.get())) continue;
    XVariant name;
    if (auto* object = dynamic_cast<XObject*>(item.get())) object->GetValue(&name);
    names.push_back(name.Tag() == XVariant::kText ? ToUtf8(name.GetText()) : "");
  }
  return names;
}

TEST(MarkupChartRecords, SubChartsAreNamedFromTheirTitles) {
  struct Case {
    const char* name;
    std::string title, expected;
  } cases[] = {
      {"line breaks become one blank", "<ztml:title> North&#13;&#10;&#13;&#10;Region </ztml:title>", "North Region"},
      {"blanks only leave the name", "<ztml:title>  &#10; </ztml:title>", ""},
  };
  for (const Case& c : cases) {
    CRichTextHost host;
    XPtr<XProject> opened, plain;
    const std::string box = "<ztml:position id=\"Record_1\"><ztml:boxView/><ztml:position id=\"Record_2\">"
                            "<ztml:boxView breakAt=\"true\"%s/><ztml:position id=\"Record_3\"><ztml:boxView/></ztml:position>"
                            "</ztml:position></ztml:position>";
    auto withRef = [&](const std::string& ref) { std::string text = box; return text.replace(text.find("%s"), 2, ref); };
    const std::string charts = "<ztml:chartInfo id=\"chart_1\"/><ztml:chartInfo id=\"chart_2\">" + c.title + "</ztml:chartInfo>";
    ASSERT_EQ(OpenMarkup(document("", charts, withRef(" chartInfoRef=\"chart_2\"")), &host, &opened), 0) << c.name;
    ASSERT_EQ(OpenMarkup(document("", charts, withRef("")), &host, &plain), 0) << c.name;
    const std::vector<std::string> named = breakNames(opened.get()), unnamed = breakNames(plain.get());
    ASSERT_EQ(named.size(), 1u) << c.name;
    ASSERT_EQ(unnamed.size(), 1u) << c.name;
    EXPECT_EQ(named[0], c.expected.empty() ? unnamed[0] : c.expected) << c.name;
  }
}

DWORD mainPageFlags(XProject* project) {
  XPtr<XChSubChart> subChart;
  CSubChartStyle page(CSubChartStyle::M_PAGE_OPTIONS);
  if (project->GetFirstSubChart(&subChart) && subChart) subChart->GetSubChartStyle(page);
  return page.pageFlags;
}

TEST(MarkupChartRecords, UniformScalingOfMasterPageElementsComesBack) {
  for (const bool uniform : {true, false}) {
    CRichTextHost host;
    XPtr<XProject> project = SampleProject(&host);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    XPropAuto<CPropT<CSubChartStyle, XP_SUBCHART>> page(CSubChartStyle::M_PAGE_OPTIONS);
    subChart->GetSubChartStyle(page);
    page.pageFlags = uniform ? page.pageFlags | CSubChartStyle::F_UNIFORM_MASTER_SCALING
                             : page.pageFlags & ~CSubChartStyle::F_UNIFORM_MASTER_SCALING;
    project->ExecuteCommand(XCommand(&page, subChart.get()));
    ASSERT_EQ((mainPageFlags(project.get()) & CSubChartStyle::F_UNIFORM_MASTER_SCALING) != 0, uniform);
    const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
    ASSERT_TRUE(opened) << uniform;
    EXPECT_EQ((mainPageFlags(opened.get()) & CSubChartStyle::F_UNIFORM_MASTER_SCALING) != 0, uniform);
  }
}

}  // namespace

// The auxiliary lines of a refreshed chart follow the source's when the import drew them from its
// "auxreportsto" column and the refresh option is on: a missing line is drawn, one the source does
// not have is removed, each logged; with the option or the column off no line changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RefreshFixture.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kAuxReportsToColumn = 0x100;

// Both charts: Ada heads Ben and Cy, Dan reports to Ben.
struct RefreshAuxLinesTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben"),
                    cy = one.Box(ada.get(), 3, u"Cy"), dan = one.Box(ben.get(), 4, u"Dan");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), ben2 = two.Box(ada2.get(), 2, u"Ben"),
                    cy2 = two.Box(ada2.get(), 3, u"Cy"), dan2 = two.Box(ben2.get(), 4, u"Dan");

  RefreshAuxLinesTest() { MakeRefreshable(one.key, {{one.note, two.note}}); }

  void SetOption(LONG index, LONG value) {
    XVariant option;
    option.SetTag5(value);
    one.project->SetParameterValue(1204, index, option);
  }
  static void DrawLine(XProject* project, XChart* chart, XChPosition* from, XChPosition* to) {
    XPtr<XChRecord> one, two;
    XPtr<XChAuxLine> line;
    ASSERT_TRUE(from->GetRecord(&one) && to->GetRecord(&two));
    project->BeginUpdate(0, 0, true);
    ASSERT_TRUE(chart->CreateAuxLine(&line) && line);
    XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>> style(CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_ONE |
                                                        CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_POSITION_TWO);
    style.edgeOne = style.edgeTwo = EDGE_BOTTOM;
    style.positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(one.get()));
    style.positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(two.get()));
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(line.get())));
    project->EndUpdate(0, false);
  }
  static LONG Lines(XChPosition* from, XChPosition* to) { return vlxutils::GetAuxLines(from, to, nullptr, true); }
  static LONG AllLines(XChart* chart) {
    XPtr<XIterator> lines;
    chart->EnumAuxLines(&lines);
    LONG count = 0;
    for (XPtr<vlx::XObj> item; lines && lines->GetNext(&item);) ++count;
    return count;
  }

  std::vector<std::string> Refresh() {
    Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
    Refresh::CRefreshLog passLog(FromUtf8((folder / ("pass" + std::to_string(++passes) + ".ztx")).string()));
    refresh.SetLog(&passLog);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    target.BuildPositionKeys();
    one.project->BeginUpdate(0, 0, true);
    target.UpdateAuxLines(source);
    one.project->EndUpdate(0, false);
    return LogLines(passLog);
  }
  int passes = 0;
};

TEST_F(RefreshAuxLinesTest, TheTargetDrawsTheSourcesLinesOnceAndLosesTheOnesTheSourceHasNot) {
  SetOption(5, kAuxReportsToColumn);
  DrawLine(two.project.get(), two.chart.get(), cy2.get(), dan2.get());
  DrawLine(two.project.get(), two.chart.get(), cy2.get(), dan2.get());
  DrawLine(two.project.get(), two.chart.get(), ada2.get(), cy2.get());
  DrawLine(one.project.get(), one.chart.get(), ada.get(), cy.get());
  DrawLine(one.project.get(), one.chart.get(), ben.get(), cy.get());

  EXPECT_EQ(Refresh(), (std::vector<std::string>{
                           "Added auxiliary assignment from position with id <3.00> to position with id <4.00>.",
                           "Removed auxiliary assignment from position with id <2.00> to position with id <3.00>.",
                       }));
  EXPECT_EQ(Lines(cy.get(), dan.get()), 1);
  EXPECT_EQ(Lines(ada.get(), cy.get()), 1);
  EXPECT_EQ(Lines(ben.get(), cy.get()), 0);
  EXPECT_EQ(AllLines(one.chart.get()), 2);
  EXPECT_EQ(Refresh(), std::vector<std::string>{});
}

TEST_F(RefreshAuxLinesTest, WithTheOptionOffOrWithoutTheColumnNoLineChanges) {
  DrawLine(two.project.get(), two.chart.get(), cy2.get(), dan2.get());
  DrawLine(one.project.get(), one.chart.get(), ben.get(), cy.get());
  const std::pair<LONG, LONG> settings[] = {{kAuxReportsToColumn, 0}, {0, 1}};
  for (const auto& [columns, option] : settings) {
    SCOPED_TRACE(columns);
    SetOption(5, columns);
    SetOption(10, option);
    EXPECT_EQ(Refresh(), std::vector<std::string>{});
    EXPECT_EQ(Lines(ben.get(), cy.get()), 1);
    EXPECT_EQ(Lines(cy.get(), dan.get()), 0);
  }
}

}  // namespace

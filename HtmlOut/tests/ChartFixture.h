#pragma once
// A real project made through the engine's commands, with the chart element model of its main
// sub-chart, and boxes whose content comes from box-content layouts made with the layout's own
// operations.
#include <memory>

#include <gtest/gtest.h>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace htmltest {

class CChartProject {
public:
  CChartProject() {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    XPtr<XIterator> charts;
    if (scenario) scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    if (charts) charts->GetNext(&first);
    chart = XPtr<XChart>(first.get());
    if (chart) chart->GetMainSubChart(&subChart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    root = tree ? tree->GetRootPosition() : nullptr;
  }

  XChPosition* Add(XChPosition* at) {
    XPtr<XChPosition> made;
    EXPECT_TRUE(at->Insert(2, &made));
    return made.get();
  }
  // The position's box look, through the project's set-property command.
  void SetBox(XChPosition* position, const CBoxStyle& look) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_BOX));
    dynamic_cast<CBoxStyle&>(*property) = look;
    property->SetMembers(look.members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(position)));
  }
  XPtr<vlxl6::ILSBoxLayout> MakeLayout(LONG rows, LONG columns) {
    XPtr<vlxl6::ILSBoxLayout> made;
    EXPECT_TRUE(project->CreateL6Layout(&made) && made);
    if (!made) return made;
    for (LONG r = 0; r < rows; ++r) EXPECT_TRUE(made->InsertRow(r, 0));
    for (LONG c = 0; c < columns; ++c) EXPECT_TRUE(made->InsertColumn(c));
    return made;
  }
  // A text item at the end of the cell.
  vlxl6::ILSItem* PlaceText(vlxl6::ILSBoxLayout* into, LONG row, LONG column) {
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> made, placed;
    EXPECT_TRUE(into->GetCell(row, column, &cell) && cell);
    EXPECT_TRUE(into->GetTemplate(-1, &made) && made);
    if (!cell || !made) return nullptr;
    EXPECT_TRUE(cell->InsertItem(0, made.get(), &placed) && placed);
    return placed.get();
  }
  // The chart's box of the position at (1, 1) with the size, its content laid out by the layout.
  CZTBox* LaidOut(XChPosition* position, vlxl6::ILSBoxLayout* layout, const CDSize& size) {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    auto* box = dynamic_cast<CZTBox*>(built->FindBox(position, 7));
    if (!box) return nullptr;
    CLayoutInfo request;
    CDSize measured(0.0, 0.0);
    box->FieldsLayout(&request, measured, layout);
    box->SetPosition(1, 1);
    box->SetAdjustedSize(size.cx, size.cy);
    box->FieldsLayout(&request, measured, layout);
    return box;
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  XChPosition* root = nullptr;
  std::unique_ptr<CZTChart> built;
};

}  // namespace htmltest

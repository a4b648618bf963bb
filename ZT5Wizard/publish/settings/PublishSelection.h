#pragma once
// Which of the project's scenarios, charts and sub-charts a publish job publishes.
#include "PubKit/CPubDocStructure.h"
#include "vlx/XPtr.h"

class CPublishManager;
class XChSubChart;

// The manager's current sub-chart while it exists, else the project's first.
XPtr<XChSubChart> ChosenSubchart(CPublishManager& manager);
// One wall chart: the sub-chart alone, with its chart and scenario.
void SelectWall(CPubDocStructure& job, XChSubChart* subChart);
// A book: every sub-chart of the sub-chart's chart, with the chart and its scenario.
void SelectBook(CPubDocStructure& job, XChSubChart* subChart);
bool IsAnySubchartIncluded(CPubDocStructure& job);

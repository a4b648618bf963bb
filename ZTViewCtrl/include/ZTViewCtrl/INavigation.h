#pragma once
// What palettes and dialogs ask of the application to show a sub-chart or a position in the
// active chart view, and to print sub-charts.
#include <vector>

#include "platform/Types.h"

class ISelectionChange;
class XChPosition;
class XChSubChart;

class INavigation {
public:
  virtual ~INavigation() = default;
  // Shows the position's sub-chart (or the sub-chart) in the active view and selects the
  // position; false when there is no view or the target belongs to another project.
  virtual bool navigateSubchart(XChSubChart* subChart, XChPosition* position) = 0;
  virtual bool navigateURL(const WCHAR* url) = 0;
  virtual ISelectionChange* getNavISelChange() = 0;
  virtual XChSubChart* getActiveSubchart() = 0;
  virtual bool printSubchart(XChSubChart* subChart) = 0;
  // Prints the sub-charts through a temporary view; false for an empty list.
  virtual bool printSubcharts(std::vector<XChSubChart*>& subCharts) = 0;
};

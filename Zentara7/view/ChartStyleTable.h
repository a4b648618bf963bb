#pragma once
// The main window's table from the Chart Styles menu's commands to the styles they apply.
#include "platform/Types.h"

class IChartStyleTable {
public:
  // The style a chart-style command applies; false when the command stands for none.
  virtual bool GetChartStyleArrangement(UINT id, int& style) const = 0;
  // The styles stored when the menu opened: the selection's, the chart's layout and its
  // assistants' arrangement (-1 for none).
  virtual void GetCurrentStyles(int& selection, int& layout, int& assistant) const = 0;

protected:
  ~IChartStyleTable() = default;
};

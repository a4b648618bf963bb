#pragma once
// The main window's table from the Chart Styles menu's commands to the styles they apply.
#include "platform/Types.h"

class IChartStyleTable {
public:
  // The style a chart-style command applies; false when the command stands for none.
  virtual bool GetChartStyleArrangement(UINT id, int& style) const = 0;

protected:
  ~IChartStyleTable() = default;
};

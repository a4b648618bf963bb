#pragma once
// What the program does for its Sub-charts palette: the table export of the checked sub-charts,
// and search results dropped on a sub-chart go under its box through the active chart view.
#include "ZTViewCtrl/SubchartsOutput.h"

class CPaletteOutput : public ISubchartsOutput {
public:
  // The process's output while it lives.
  CPaletteOutput();
  ~CPaletteOutput();
  CPaletteOutput(const CPaletteOutput&) = delete;
  CPaletteOutput& operator=(const CPaletteOutput&) = delete;

  void ExportSubcharts(CChartsViewCtrl& palette, const std::vector<XChSubChart*>& subCharts, bool toExcel) override;
  bool DoPastePersonFromSearch(XChPosition* position, COleDataObject* data) override;
};

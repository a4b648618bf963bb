#pragma once
// The main program's Sub-charts palette: besides following the chart views' selection it marks
// the active chart view's sub-chart again after every change of the project, and its table
// exports go to the program's export.
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "mainframe/PaletteOutput.h"

class CChartsPalette : public CChartsViewCtrl {
public:
  CChartsPalette(IPaletteManager* manager, bool hasToolbar, bool hasCheckBoxes)
      : CChartsViewCtrl(manager, hasToolbar, hasCheckBoxes) {}
  void OnItemsChanged(XUpdator* updator) override;

private:
  CPaletteOutput m_output;
};

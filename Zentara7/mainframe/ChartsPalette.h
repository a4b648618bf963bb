#pragma once
// The main program's Sub-charts palette: besides following the chart views' selection it marks
// the active chart view's sub-chart again after every change of the project.
#include "ZTViewCtrl/ChartsViewCtrl.h"

class CChartsPalette : public CChartsViewCtrl {
public:
  CChartsPalette(IPaletteManager* manager, bool hasToolbar, bool hasCheckBoxes)
      : CChartsViewCtrl(manager, hasToolbar, hasCheckBoxes) {}
  void OnItemsChanged(XUpdator* updator) override;
};

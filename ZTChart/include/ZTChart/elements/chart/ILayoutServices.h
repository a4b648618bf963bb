#pragma once
// What the chart layout takes from the parts that size and draw boxes: the boxes' own sizes
// before the layout makers place them, and the chart frame's border and shadow.
#include "ZTChart/ZTChartApi.h"

class CLayoutInfo;
class CShadowStyle;
class CZTChart;
class CZTGroupBox;

class ZTCHART_API ILayoutServices {
public:
  virtual ~ILayoutServices() = default;
  // The levels of boxes below the root, collapsed branches left out; the chart keeps the answer
  // until its box tree, or what the boxes read of the project for it, may have changed.
  virtual int CountVisibleLevels(CZTGroupBox& root) = 0;
  // Sizes every box below the root, with the request's per-level tables prepared.
  virtual void SizeBoxes(CZTGroupBox& root, CLayoutInfo* info) = 0;
  // The border width of the chart frame in inches; shadow receives the frame's shadow.
  virtual double GetFrameBorderWidth(CZTChart& chart, CShadowStyle& shadow) = 0;
};

// The services a chart uses unless it is given others.
ZTCHART_API ILayoutServices& DefaultLayoutServices();

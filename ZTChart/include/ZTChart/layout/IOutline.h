#pragma once

#include "ZTChart/ZTChartApi.h"

namespace nsLayout {

class IContour;

// Answers of the chart's automatic styles query; the chart root never offers one.
enum EAutoStyle { AUTOSTYLE_NONE = -1 };

// What a layout pass needs of the chart root: its settings and its box tree.
class ZTCHART_API IOutline {
public:
  virtual ~IOutline() = default;

  // Map orientation from the chart style: 0 top-down, 1 left-to-right, 2 right-to-left,
  // 3 bottom-up; other values lay out as 0.
  virtual void MapOrientation(int& orientation) const = 0;
  // Ratio optimisation; the chart root answers false with -1.0.
  virtual bool OptimizeRatio(double& ratio) const = 0;
  // Box alignment word of the chart style: bits 0-1 horizontal (1 left, 2 centre, 3 right),
  // bits 2-3 vertical (4 top, 8 middle, 12 bottom).
  virtual void BoxAlignment(int& alignment) const = 0;
  // Size of the drill marks in inches.
  virtual void DrillSize(double& width, double& height) const = 0;
  // The root box of the tree; null when the chart has none.
  virtual IContour* RootContour() const = 0;
  // Automatic styles; the chart root answers -1 in the argument and as result.
  virtual EAutoStyle AutoStyles(int& styles) = 0;
};

}  // namespace nsLayout

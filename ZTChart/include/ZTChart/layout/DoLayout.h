#pragma once

#include <algorithm>
#include <cmath>

#include "ZTChart/ZTChartApi.h"

namespace nsLayout {

class IOutline;
class CLayoutMaker;

// One layout pass over the chart root. With keep false the pass only sets the boxes up (style,
// borders, fill, field sides); with keep true it arranges, connects and places the whole tree.
// The caller owns the returned maker tree: it may finish it, and must delete it.
ZTCHART_API CLayoutMaker* DoLayout(IOutline* outline, bool keep);

// The finishing hook of a kept tree (free-form routing), run after the chart's own later steps.
ZTCHART_API void FinishLayout(CLayoutMaker* root);

// Deletes a maker tree of any depth; null is allowed.
ZTCHART_API void DeleteLayout(CLayoutMaker* root);

// Chart units reach layout units (1/144 inch) only through this conversion. NaN counts as 0 and
// values beyond +/-kMaxLayoutInches (infinities included) are clamped to it: 144,000 units, so
// that more than ten thousand boxes of the largest size still sum inside a 32-bit count.
inline constexpr double kMaxLayoutInches = 1000.0;
inline int ToLayoutUnits(double inches) {
  // One test for what a chart holds; NaN fails it too.
  if (!(std::abs(inches) <= kMaxLayoutInches)) {
    if (std::isnan(inches))
      return 0;
    inches = std::clamp(inches, -kMaxLayoutInches, kMaxLayoutInches);
  }
  // floor, exactly, for values this small
  const double v = inches * 144.0 + 0.5;
  const int t = static_cast<int>(v);
  return v < t ? t - 1 : t;
}
// The same for a size or width: negative values count as 0.
inline int SizeToLayoutUnits(double inches) { return inches > 0.0 ? ToLayoutUnits(inches) : 0; }

}  // namespace nsLayout

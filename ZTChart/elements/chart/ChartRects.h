#pragma once
// The rectangle arithmetic of the chart layout: the empty rectangle is the one whose four edges
// are all 0, and unions are plain (no edge of an empty rectangle is left out once it started).
#include <cmath>
#include <utility>

#include "vlx/ChartGeometry.h"

class CZTChart;

inline bool IsNullRect(const CDRect& r) {
  return std::abs(r.left) + std::abs(r.top) + std::abs(r.right) + std::abs(r.bottom) < 1e-6;
}

// Unites into the accumulator, or starts it while it is empty.
inline void UniteRect(CDRect& into, const CDRect& r) {
  if (IsNullRect(into)) into = r;
  else into.UnionRect(into, r);
}

// The chart's connectors and its boxes' shadows (GetConnectorsRect, GetShadowsRect) in one walk.
std::pair<CDRect, CDRect> ConnectorsAndShadowsRects(CZTChart& chart, bool includeFreeForm);

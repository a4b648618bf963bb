#pragma once
// The first box of a sub-chart's walk in its second list's order. The sub-chart hands its top
// position (GetTopPosition) out only as the engine's own class; that walk starts there.
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

inline XPtr<XChPosition> TopPositionOf(XChSubChart* subChart) {
  XPtr<XChPosition> top;
  if (!subChart) return top;
  const XPositionCallback first = [](XChPosition* box, void* out) {
    auto& found = *static_cast<XPtr<XChPosition>*>(out);
    if (!found) found = box;
  };
  subChart->ForEachBox(first, &top, false, true);
  return top;
}

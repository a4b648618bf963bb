#pragma once
// The copier of what a sub-chart takes from the sub-chart it is split off from: its page style,
// its boxes' look and their shadow.
#include "charts/copies/CPropCopier.h"
#include "vlx/XPtr.h"

namespace vlx {

// Holds the copier's fixed list of kinds; a base so that it exists before the copier does.
struct CSubChartKindsHolder {
  XPtr<IXPropSelector> kinds;
};

class CSubChartPropCopier : private CSubChartKindsHolder, public CPropCopier {
public:
  CSubChartPropCopier();
};

}  // namespace vlx

#pragma once
// A chart's defaults of its sub-charts (list -1) and of their seven sub-titles (lists 0 to 6);
// the chart's top box level takes its look from list -1.
#include "charts/designs/CDesignMap.h"

namespace vlx {

class CSubChartDesign : public CDesignMap {
public:
  static constexpr LONG kStoreId = kSubChartClass;

  using CDesignMap::CDesignMap;

protected:
  void Seed() override;
};

}  // namespace vlx

#pragma once
// A chart's defaults of its sub-charts (list -1) and of their seven sub-titles (lists 0 to 6);
// the chart's top box level takes its look from list -1.
#include "charts/designs/CDesignMap.h"
#include "orgdata/boxes/CDrawingBind.h"

namespace vlx {

class CSubChartDesign : public CDesignMap, public CDrawingBind {
public:
  static constexpr LONG kStoreId = kSubChartClass;

  using CDesignMap::CDesignMap;
  // Drawings anchored to the design let go of it before it leaves.
  void DropKey() override;

protected:
  void Seed() override;
};

}  // namespace vlx

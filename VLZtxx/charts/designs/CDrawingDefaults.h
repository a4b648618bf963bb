#pragma once
// The project's defaults of new drawings (lists 1 to 7, one per drawing kind) and auxiliary lines
// (list -1).
#include "charts/designs/CDesignMap.h"

namespace vlx {

class CDrawingDefaults : public CDesignMap {
public:
  static constexpr LONG kStoreId = kDrawingClass;

  using CDesignMap::CDesignMap;
  // Older files know no comment drawings (list 7).
  void EnumChildren(XAction* visitor) override;

protected:
  void Seed() override;
};

}  // namespace vlx

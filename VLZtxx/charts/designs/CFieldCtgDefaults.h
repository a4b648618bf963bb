#pragma once
// The project's defaults per field category (lists 1 to 13) and of project-level kinds (list -1).
#include "charts/designs/CDesignMap.h"

namespace vlx {

class CFieldCtgDefaults : public CDesignMap {
public:
  static constexpr LONG kStoreId = kProjectClass;

  using CDesignMap::CDesignMap;

protected:
  void Seed() override;
};

}  // namespace vlx

#pragma once
// XChHierarchy and XChAuxBox both name an operation GetId, with different answers for a
// hierarchy: this part answers the hierarchy's own.
#include "vlx/XChPosition.h"

namespace vlx {

class CHierarchyIdPart : public XChHierarchy {
public:
  LONG GetId() final { return HierarchyId(); }

protected:
  virtual LONG HierarchyId() = 0;
};

}  // namespace vlx

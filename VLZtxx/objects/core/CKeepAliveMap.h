#pragma once
// The process-wide map from a detached data object to the chain of its ancestors, which it keeps
// alive while something (an undo step) still holds the object.
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XPtr.h"

namespace vlx {

class CKeepAliveMap {
public:
  using Ancestors = std::vector<XPtr<CDataUnknown>>;

  // Stores the object's ancestors, releasing those of an earlier entry.
  static void Store(CDataUnknown* object, Ancestors ancestors);
  // Takes the object's entry out of the map; empty when it had none.
  static Ancestors Take(CDataUnknown* object);
};

}  // namespace vlx

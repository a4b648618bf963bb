#pragma once
// The comparer a caller hands to the sort command.
#include "platform/Types.h"
#include "vlx/XObj.h"

class XCompare : public virtual vlx::XObj {
public:
  // The class of the objects it orders: -39 boxes, -36 drawings.
  virtual LONG GetClassId() = 0;
  // Negative when a goes before b.
  virtual int Compare(vlx::XObj* a, vlx::XObj* b) = 0;
};

#pragma once
// The value map of a field or formula as the records that hold one see it: a counted object that
// can copy itself. The value-map class of the organisation data implements it.
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XValueMap : public virtual vlx::XObj {
public:
  // A new map of the same project with the same schemas, default key and match-case flag (and a
  // duplicate of its property); with entries also every entry, so that the copy's later changes
  // do not reach this map.
  virtual XPtr<XValueMap> CopyEx(bool entries) const = 0;
};

// The deep copy that records make of the maps they hold.
inline XPtr<XValueMap> DeepCopy(const XValueMap& map) { return map.CopyEx(true); }

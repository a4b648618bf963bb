#pragma once
// What the data filter hands the hierarchy step: a top position, removals and level cuts, each
// kept with the step's stored corrections, and a reset of them all.
#include <vector>

#include "ZT5Wizard/CHierarchyChanges.h"

class IModificationInterface {
public:
  // Null does nothing.
  virtual void SetTopPosition(XChPosition* position) = 0;
  virtual void RemovePositions(const std::vector<XPtr<XChPosition>>& positions) = 0;
  virtual void SetLevelActions(const std::vector<TLevelAction>& cuts) = 0;
  virtual void Reserved() {}
  virtual void ResetFilter(bool rebuild) = 0;

protected:
  ~IModificationInterface() = default;
};

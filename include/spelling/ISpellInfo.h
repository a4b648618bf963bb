#pragma once
// The caller's spelling choices, read while the texts are collected: which fields of the boxes,
// whether titles and free texts, and how much of the chart.
#include "platform/Types.h"

class ISpellInfo {
public:
  enum : LONG { kEntireChart = 0, kActiveSubChart = 1, kSelection = 2 };

  // Whether fields of the definition with this id are checked.
  virtual bool IsFieldChecked(LONG fieldDefId) const = 0;
  // Whether titles and the texts of free objects are checked.
  virtual bool IncludeTexts() const = 0;
  virtual LONG GetScope() const = 0;

protected:
  ~ISpellInfo() = default;
};

#pragma once
// What the boxes and their shown fields take from a chart's design item: the shared format
// records the item refers to, and the style it holds. The design items implement it.
#include "objects/core/CDataUnknown.h"

namespace vlx {

class XDesignFormats {
public:
  // The value ids of an item's three format records.
  enum : LONG { kFirstRef = 58, kSecondRef = 74, kThirdRef = 90 };

  // The record at the value id, or none.
  virtual XPtr<CDataUnknown> FormatRecord(LONG valueId) = 0;
  // The style the item's reads answer from, borrowed; none without one.
  virtual const XProperty* HeldStyle() const = 0;

protected:
  ~XDesignFormats() = default;
};

}  // namespace vlx

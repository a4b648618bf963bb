#pragma once
// Reading an object's record of one kind into a caller's style.
#include "VLZtxx/properties/CPropT.h"
#include "objects/core/CDataUnknown.h"

namespace vlx {

// Fills the caller's record through the object's property interface: the record's mask names the
// wanted members (0: all); on failure the mask is cleared.
template <class Style, EXProperty Kind>
bool ReadStyle(CDataUnknown& object, Style& style) {
  XPtr<CPropT<Style, Kind>> read;
  if (!CPropT<Style, Kind>::Create(&read)) return false;
  read->SetMembers(style.members);
  if (!object.ReadProp(read.get(), 0)) return style.members = 0, false;
  style = *read;
  style.members = read->members;
  return true;
}

}  // namespace vlx

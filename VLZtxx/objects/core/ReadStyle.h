#pragma once
// Reading an object's records into a caller's style or property.
#include <initializer_list>

#include "VLZtxx/properties/CPropT.h"
#include "objects/core/CDataUnknown.h"

namespace vlx {

// Fills the caller's record through the object's property interface: the record's mask names the
// wanted members (0: all); on failure the mask is cleared.
template <class Style, EXProperty Kind>
bool ReadStyle(CDataUnknown& object, Style& style) {
  CScopedProp<Style, Kind> read;
  read.SetMembers(style.members);
  if (!object.ReadProp(&read, 0)) return style.members = 0, false;
  style = read;
  style.members = read.members;
  return true;
}

// Fills the property from each record in turn (missing ones are passed over), each asked for the
// members the caller named (0: all); the mask ends as the members that any record filled.
inline bool ReadRecords(XProperty* property, std::initializer_list<CDataUnknown*> records) {
  const LONG asked = property->GetMembers() ? property->GetMembers() : -1;
  LONG filled = 0;
  for (CDataUnknown* record : records) {
    property->SetMembers(asked);
    XVariant value;
    value.SetObject(property);
    if (record && static_cast<XObject*>(record)->GetValue(&value)) filled |= property->GetMembers();
  }
  property->SetMembers(filled);
  return true;
}

}  // namespace vlx

#pragma once
// What drawings, legend items and table cells share: reading their properties from the format
// records they hold, finding records and drawing defaults in the project, and undo records.
#include <cstring>
#include <list>
#include <string>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataUnknown.h"
#include "vlx/XProperty.h"

namespace vlx::drawing {

// Stored values as setters receive them: undo logs and readers hand them over unaligned; no data
// gives the fallback.
template <class T>
T ReadValue(const void* data, T fallback = T{}) {
  if (data) std::memcpy(&fallback, data, sizeof fallback);
  return fallback;
}
// A text of the length given, or up to its terminator when the length is 0 or less.
std::u16string ReadText(const void* data, LONG length);

// Fills the property's asked fields from the record; answers the fields filled and adds the
// record's defined fields.
LONG FillFromRecord(CDataUnknown* record, XProperty& property, LONG asked, LONG& defined);

// A style getter: the object's property of the kind, asked for the record's fields.
template <class Style>
bool ReadStyle(CDataUnknown& object, Style& style, EXProperty kind) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return style.members = 0, false;
  property->SetMembers(style.members);
  if (!object.ReadProp(property.get(), 0)) return style.members = 0, false;
  style = dynamic_cast<const Style&>(*property);
  return true;
}

// The project's object of the class and id, or null.
XPtr<CDataUnknown> ProjectObject(const CDataUnknown& object, LONG classId, LONG id);
// A format record of the drawing defaults: the list of the drawing kind, its design item of the
// property kind, its reference 0 to 2; null when the store holds none.
XPtr<CDataUnknown> DefaultRecord(const CDataUnknown& object, LONG drawingKind, EXProperty kind, LONG ref);
// The first ancestor of the class, or null.
CDataUnknown* Ancestor(const CDataUnknown& object, LONG classId);

// Undo records of the object; nothing while the factory is suspended.
void RecordValue(CDataUnknown& object, LONG id, const void* oldData, const void* newData, LONG oldCount, LONG newCount);
void RecordOld(CDataUnknown& object, LONG id, const void* data, LONG count);
void RecordNew(CDataUnknown& object, LONG id, const void* data, LONG count);
void RecordReference(CDataUnknown& object, LONG id, CDataUnknown* oldRef, CDataUnknown* newRef);

// Moves within an ordered list of children: -36 places the item after the target (at the front
// without one), -20 before it (at the end without one). Answers whether the item moved and, when
// it did, the item's former predecessor.
constexpr LONG kPlaceBefore = -20;
constexpr LONG kPlaceAfter = -36;
bool PlaceInList(std::list<CDataUnknown*>& list, LONG code, CDataUnknown* item, CDataUnknown* target,
                 CDataUnknown*& predecessor);
// The move's undo record: undo puts the item back after its former predecessor.
void RecordMove(CDataUnknown& item, LONG code, CDataUnknown* target, CDataUnknown* predecessor);

}  // namespace vlx::drawing

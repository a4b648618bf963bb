#pragma once
// What the report and its items share: announcing a change as the report's, the field
// definition of a key, the default text of a part and leaving the owner's list in place.
#include "VLZtxx/properties/CPropT.h"
#include "objects/core/CDataUnknown.h"
#include "objects/core/ReadStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProperty.h"

namespace vlx::reportparts {

constexpr DWORD kChanged = 4;
constexpr DWORD kLayoutChanged = 32;

// The report of a part (the part itself for a report), told of the change.
void Announce(CDataUnknown& part, DWORD code);
// The project's field definition of the key when it is 0 or more; answers the key.
LONG FieldDefOf(CDataUnknown& part, LONG key, XChFieldDef** fieldDef);
// The default text of the kind for the class becomes the part's font and text format.
void ApplyDefaultText(CDataUnknown& part, EXProperty kind, LONG classId, LONG fontId, LONG formatId);
// Asks the owner to move the part to the end of its list, so that undo puts it back in place.
void MoveToEndOfOwner(CDataUnknown& part);
template <class T>
void RecordValue(CDataUnknown& part, LONG id, const T& old, const T& next) {
  if (XDataFactory* factory = part.GetFactory())
    factory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(&part), id, static_cast<const void*>(&old),
                                                           static_cast<const void*>(&next), 0, 0);
}


}  // namespace vlx::reportparts

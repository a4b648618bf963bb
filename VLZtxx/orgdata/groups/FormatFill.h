#pragma once
// The shared format records of directory and profile items: fills travel as member 0x2 of a box
// property; looks are read from the records and the items' default styles applied by kind.
#include "VLZtxx/records/CBackground.h"
#include <span>

#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace vlx {

class CDataUnknown;

// A shared format record writes its part of the members the property asks for; false without one.
bool FillFromRecord(XDataUnknown* record, XProperty* property);
// Fills the property from each record in turn; the members that any of them wrote stay set.
void FillFromRecords(XProperty* property, std::span<XDataUnknown* const> records);
// Points the reference at the project's object of the class with the stored id (none when the id
// names none), recorded for undo under the value id; false when it stays as it was.
bool SetRecordRef(CDataUnknown& owner, XPtr<XDataUnknown>& held, LONG valueId, LONG classId, const void* data);
// The default styles of the item's kinds, from the last kind to the first: text and picture kinds
// only when asked for, the others only with both.
void ApplyItemDefaults(CDataUnknown& item, XChFieldDef* field, bool textKinds, bool pictureKinds);
// The fill of a fill format; the fill stays as it was without a format.
void ReadFill(XDataUnknown* format, CBackground& fill);
// Points the object's property at the shared fill format of the fill.
void ApplyFill(CDataUnknown* object, const CBackground& fill, LONG valueId);

}  // namespace vlx

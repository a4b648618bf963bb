#pragma once
// Fills travel between directories and their shared fill formats as member 0x2 of a box property.
#include "VLZtxx/records/CBackground.h"
#include "vlx/XData.h"

namespace vlx {

class CDataUnknown;

// The fill of a fill format; the fill stays as it was without a format.
void ReadFill(XDataUnknown* format, CBackground& fill);
// Points the object's property at the shared fill format of the fill.
void ApplyFill(CDataUnknown* object, const CBackground& fill, LONG valueId);

}  // namespace vlx

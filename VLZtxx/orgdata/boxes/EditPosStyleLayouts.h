#pragma once
// Keeps the two layouts of a box's layout property in step with a field definition or profile
// that is added to or removed from them.
#include "platform/Types.h"

class CL6PosStyle;
namespace vlx {
class XObj;
}

namespace vlx {

// Edits copies of the layouts the record names and puts the changed copies into the record.
// Answers the members changed (0x01 first layout, 0x02 second); the keys receive the cells a
// field was placed in (-1 for none).
LONG EditPosStyleLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey);

}  // namespace vlx

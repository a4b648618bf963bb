#pragma once
// Applies the condition of a chart's current group to the boxes below the chart's top box and
// hands each box its filter mark: 0 shown, 0x10 hidden, 0x20 (0x60 with the group's first display
// option) shown although it does not match. The chart stores the marks.
#include "platform/Types.h"

class XChExpGroup;
class XChPosition;
class XProject;

namespace vlxutils {

using XFilterMarker = void (*)(XChPosition* box, DWORD mark, void* context);

// Flat: true when a box of kinds 2 to 4 matches (without a condition: when there is such a box).
// Branch (second display option): true when the top box stays; a box stays when it matches or a
// box below it stays, and the highest kept box below a dropped parent is handed out as the top.
bool ApplyGroupFilter(XProject* project, XChPosition* top, XChExpGroup* group, XFilterMarker mark, void* context,
                      XChPosition** filterTop = nullptr);

}  // namespace vlxutils

#pragma once
// The designer canvas's cursors, resources of the wizard library.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "platform/gdi/CIcon.h"

namespace designer {

enum ECursor : UINT {
  kDropIntoCursor = 4385,
  kDropBelowCursor = 4424,
  kDropLeftCursor = 4426,
  kNoDropCursor = 4427,
  kDropRightCursor = 4428,
  kDropAboveCursor = 4429,
  kRowLineCursor = 4431,
  kColumnLineCursor = 4432,
  kRemoveRowLineCursor = 4434,
  kRemoveColumnLineCursor = 4435,
  kResizeUpDownCursor = 5029,
  kResizeAcrossCursor = 5030,
};

// Loaded once for the program run; null when the resource is missing.
ZT5WIZARD_API HCURSOR Cursor(ECursor id);
// The desktop's arrow, loaded once.
ZT5WIZARD_API HCURSOR ArrowCursor();

}  // namespace designer

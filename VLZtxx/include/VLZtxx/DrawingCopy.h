#pragma once
// Copies a drawing onto another, with its table cells or legend items, each change a command of
// the target's project. The selector (may be null) narrows and adjusts what is copied; between
// projects the assigner maps field ids, and without one references into the source project are
// left out.
#include "vlx/XAction.h"

class XChDrawing;

void XCopyDrawing(XChDrawing* target, XChDrawing* source, IXPropSelector* selector, IXFieldAssigner* assigner,
                  bool matchById);

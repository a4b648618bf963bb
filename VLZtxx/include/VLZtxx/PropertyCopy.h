#pragma once
// Copies of one model object's properties onto another, each change a command of the target's
// project. The selector (may be null) narrows and adjusts what is copied; between projects the
// assigner maps field ids, and without one references into the source project are left out.
#include "vlx/XAction.h"
#include "vlx/XObj.h"

class XChDrawing;

// Every property, without the source's value.
void XCopyProperties(vlx::XObj* target, vlx::XObj* source, IXPropSelector* selector, IXFieldAssigner* assigner);
// Every property, then the source's value.
void XCopyAllProperties(vlx::XObj* target, vlx::XObj* source, IXPropSelector* selector, IXFieldAssigner* assigner);
// A drawing with its table cells or legend items.
void XCopyDrawing(XChDrawing* target, XChDrawing* source, IXPropSelector* selector, IXFieldAssigner* assigner,
                  bool matchById);

#pragma once
// Copies at project level: duplicating a project, and new projects made from some persons or
// from a selection. Results up to 9 mean success; -2 bad arguments, -5 a copy refused,
// 1 nothing to copy.
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XSelection.h"

// A new project that is a copy of the source, keeping its file type, template kind, product text
// and file path. On failure nothing is handed out.
int XCopyProject(XProject** out, XProject* source);
// A new project with the persons (one person, or an iterator over persons of one scenario); the
// first person sits in a new box of a new chart.
int XCopyPersons(XProject** out, vlx::XObj* persons);
// A new project with the selected boxes and what they need; the extra object's iterator names
// sub-charts copied whole.
int XCopySelection(XProject** out, XSelection* selection);
int XCopySelection2(XProject** out, XSelection* selection, vlx::XObj* extra);


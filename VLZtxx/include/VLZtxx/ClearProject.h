#pragma once
// Emptying a project, as loading and filling it begin, or making it a full copy of another.
#include "vlx/XProject.h"

// Empties the project inside one bulk update; with a source the project becomes a full copy of
// it, of file type 13 without a file path. A project cannot be its own source (-2).
int XClearProject(XProject* project, XProject* source);

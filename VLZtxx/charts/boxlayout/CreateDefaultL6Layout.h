#pragma once
// The project's default box-content layout, which every new box starts from.
#include "platform/Types.h"

class XDataFactory;

namespace vlx {

// Makes the default layout (id -1) of a project that has none: each of the project's field
// definitions in a grid row of its own, in the project's order. False when nothing was made.
bool CreateDefaultL6Layout(XDataFactory* project);

}  // namespace vlx

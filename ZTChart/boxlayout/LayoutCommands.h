#pragma once
// What both conversion directions do through the destination's project.
#include "vlx/XData.h"
#include "vlx/XProperty.h"

class XProject;

namespace ztchart::boxlayout {

// The project of the layout element, none when it has none.
XProject* ProjectOf(vlx::XObj* element);
// Reads the property of the kind from the source in full and sets it on the target as a command.
void SetProperty(XProject* project, vlx::XObj* source, vlx::XObj* target, EXProperty kind);

}  // namespace ztchart::boxlayout

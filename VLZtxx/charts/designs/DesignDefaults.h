#pragma once
// The factory defaults of the property kinds: what a property takes when nothing stored says
// otherwise. Some kinds take them from the project's default records (key 0), so filling needs
// the attached project.
#include "vlx/XProperty.h"

class XProject;

namespace vlx {

// Fills a fresh property of any kind with its defaults; a kind without defaults stays as it is.
void FillDesignDefaults(XProperty* property, XProject* project);

}  // namespace vlx

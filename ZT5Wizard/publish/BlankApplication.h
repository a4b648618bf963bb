#pragma once
// The people of a project taken out after a template was copied onto it.
#include "vlx/XProject.h"

namespace templates {

// Deletes the persons (all of them, or only those without an office when the host makes a
// person for every office) and empties every field value and every sub-title.
void RemovePeople(XProject* project, bool keepPersonsWithOffice);

}  // namespace templates

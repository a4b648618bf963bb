#pragma once
// A chart chosen as the start of a new one: a copy with its structure, designs and settings,
// without its people's data.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// Null when the copy cannot be made. With keepPersons the persons who hold a box stay, emptied;
// else every person goes. Every box's values are emptied.
ZT5WIZARD_API XPtr<XProject> CopyWithoutPeople(XProject* source, bool keepPersons);

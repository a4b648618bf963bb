#pragma once
// Steps of an import's chart building that look at the chart and its persons: the persons no box
// shows, the links of special columns and the size of a box's subtree. Exported for the tests.
#include <functional>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

namespace importsteps {

// No box shows a record of the person's offices (true for no person).
ZT5WIZARD_API bool IsUnplacedPerson(XChPerson* person);
// For each unplaced person and each special column in order, the person's value of that field
// with its link prefix and the blanks after it cut off, handed on with the value.
ZT5WIZARD_API void StripSpecialColumnLinks(XProject* project, const std::vector<LONG>& columns,
                                           const std::function<void(const CString& text, XChFieldVal* value)>& handOn);
// The box and every box below it, at any depth.
ZT5WIZARD_API int CountSubtreeBoxes(XChPosition* box);

}  // namespace importsteps

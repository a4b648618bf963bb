#pragma once
// Field values as the refresh log shows them.
#include "platform/CString.h"

class XChFieldVal;
class XProject;

namespace Refresh {

// The value's display text; a name as the project's locale formats names. Empty for no value
// and for kinds the log does not show.
void FieldValueText(XProject* project, XChFieldVal* value, CString& text);

}  // namespace Refresh

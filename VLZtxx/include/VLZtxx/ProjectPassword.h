#pragma once
// Checks a typed password against the project's own without handing the stored one out.
#include "platform/CString.h"

class XProject;

namespace vlxutils {

// Whether the text is exactly the project's file password; false for a project without one.
bool IsProjectPassword(XProject* project, const CString& typed);

}  // namespace vlxutils

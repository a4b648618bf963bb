#pragma once
// A starting HTML page for a project's profile.
#include "platform/CString.h"

class XProject;

// A page that shows every named field of the project as "[@name@]" placeholders; false, with the
// text empty, for no project or a project without field definitions.
bool g_fnGenerateHtmlProfileText(XProject* project, CString& text);

#pragma once
// Ready-made operations on projects that the main program and the libraries call instead of
// walking the data model themselves. They change data through the project's commands.
#include "platform/Types.h"
#include "vlx/XDataIO.h"

class XProject;
class XProperty;

namespace vlxutils {

// Drops the stored file password and keeps the open password only for type 48 (in memory: it is
// never one of the project's stored entries). False for anything that is not an engine project.
bool SetProjectProtectType(XProject* project, EFileProtectType type, const WCHAR* password);
// Applies the property to the design items of its kind in the project's two default stores.
void SetProjectDefault(XProject* project, XProperty* property);

}  // namespace vlxutils

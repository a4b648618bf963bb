#pragma once
// The process's command line as one text, in the form the program's parsers read: arguments
// separated by blanks, each argument that does not begin with "-" in double quotes, so that names
// holding blanks, "-" or "/" stay one argument and no path is taken for a switch. An argument that
// holds a double quote cannot be written so; it and every argument after it are left out, with a
// warning on stderr, so that a file name cannot add switches.
#include <string>
#include <vector>

#include "platform/CString.h"

CString GetCommandLineW();
CString JoinCommandLine(const std::vector<std::string>& arguments);

// The absolute, lexically normal form of an existing path (relative paths against the current
// folder, links kept), as many units as it has, copied like the Windows call: 0 when the path does
// not exist; the size needed, with nothing copied, when the buffer is too small.
DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size);

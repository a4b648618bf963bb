#pragma once
// Query files: one SQL statement in a UTF-16 text file, named by a definition file.
#include "platform/CString.h"

namespace dbadapter {

// Not raw: each line loses the blanks, tabs and line ends around it (and backslashes at its end),
// lines that are empty or start with "--" are left out, and the rest are joined by single blanks.
// Raw: the lines that are not left out are kept as they stand. False for an unreadable file.
bool LoadQueryText(const CString& path, bool raw, CString& text);
// Not raw, the text loses the white space around it first. False for an empty path or a failed write.
bool SaveQueryText(const CString& text, const CString& path, bool raw);

}  // namespace dbadapter

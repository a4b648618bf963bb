#pragma once
// The "tab" filter: a text with its backslashes, line feeds, carriage returns, tabs and spaces
// written as \\, \n, \r, \t and \s, so that white space between elements can be dropped on reading.
#include <string_view>

#include "platform/CString.h"

namespace ZT4 {

// The escaped text; `escaped` tells whether any escape was applied.
CString EscapeTabText(std::u16string_view text, bool& escaped);
// Raw white space is dropped, then the escapes are undone in one pass from the left; an unknown
// escape stays as it stands.
CString UnescapeTabText(std::u16string_view text);

}  // namespace ZT4

#pragma once
// Whole text files as the definition and query files hold them: UTF-16 LE in text mode.
#include <string>

#include "platform/CString.h"

namespace dbadapter {

// The text by its byte-order mark (UTF-16 LE or UTF-8), UTF-16 LE without one; CR LF reads as LF.
// False for an empty path or a file that cannot be read.
bool ReadUtf16Text(const CString& path, std::u16string& text);
// The byte-order mark FF FE, then the text with each LF written as CR LF, put in place whole.
bool WriteUtf16Text(const CString& path, const std::u16string& text);

// White space as the files' readers trim it: blank, tab, CR, LF, vertical tab and form feed.
std::u16string Trimmed(std::u16string_view text);

}  // namespace dbadapter

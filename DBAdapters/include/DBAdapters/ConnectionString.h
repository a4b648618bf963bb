#pragma once
// Connection strings of the form key=value;key=value. A value may hold ";": a pair ends at the
// last ";" before the "=" of the next pair.
#include <map>

#include "platform/CString.h"

namespace dbadapter {

// Fills the map (keys compared exactly, a later key replacing an earlier one) with the pairs whose
// key and value are both not empty; always true.
bool SplitConnectionString(const CString& text, std::map<CString, CString>& pairs);

// A value as it may stand in a connection string: one holding ";", "{" or "}", or white space at
// an end, is braced with each "}" doubled, so that it cannot end its attribute or start another.
// A value that is braced so already stays as it is.
CString QuoteConnectionValue(const CString& value);
// The text with the value of every "PWD" or "PASSWORD" attribute (any case) as asterisks; braced
// values are read as one value.
CString HideConnectionPasswords(const CString& text);

}  // namespace dbadapter

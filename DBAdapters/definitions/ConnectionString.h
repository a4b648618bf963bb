#pragma once
// Connection strings of the form key=value;key=value. A value may hold ";": a pair ends at the
// last ";" before the "=" of the next pair.
#include <map>

#include "platform/CString.h"

namespace dbadapter {

// Fills the map (keys compared exactly, a later key replacing an earlier one) with the pairs whose
// key and value are both not empty; always true.
bool SplitConnectionString(const CString& text, std::map<CString, CString>& pairs);

}  // namespace dbadapter

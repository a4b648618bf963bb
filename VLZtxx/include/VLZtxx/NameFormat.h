#pragma once
// Person names stored as one text ("John Paul Smith Jr", "Smith, John", "Juan de la Cruz"), split
// into first, middle and last name and suffix, and shown in one of the name formats 1 to 62.
#include "platform/CString.h"

namespace formatname {

// Words are split at white space, commas and periods (a period stays with its word); a comma after
// the first word means "Last, First Middle"; surname particles join the word that follows them.
void DecodeZtxName(const CString& name, CString& first, CString& middle, CString& last, CString& suffix);

// Replaces the name by its form for the code; an empty name or a code outside 1..62 stays as it is.
// Words in capitals are first written with a capital and small letters.
void ZtxFormatName(CString& name, long code);

}  // namespace formatname

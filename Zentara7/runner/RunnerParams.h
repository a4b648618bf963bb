#pragma once
// Small readers the command-line runner uses on the parameters of a stored job. Texts stay
// UTF-16 all the way: a stored name or path in any script reads back as it was written.
#include "platform/CString.h"
#include "platform/Types.h"

class IPidMgr;

// The parameter's text under the key and index, or the default when the store has none.
CString RunnerParamText(IPidMgr& source, int key, LONG index, const WCHAR* fallback);
// The parameter's leading decimal number (blanks and a sign allowed, as atol reads it); 0 when
// the text starts with none, clamped to the 32-bit range.
LONG RunnerParamNumber(IPidMgr& source, int key, LONG index, const WCHAR* fallback);
LONG LeadingNumber(const CString& text);
// The kinds of run that act on a chart: 1, 3, 4 and 5.
bool IsRunKind(int kind);
// The text after the last dot of the path's name; empty without one.
CString FileExtension(const CString& path);

#pragma once
// Text crossing between wide (UTF-16) and 8-bit form: character sets and code pages, the code
// pages a text needs, display order of right-to-left runs, the stored byte form of passwords,
// and line-break removal. "ANSI" is the ANSI code-page setting of platform/CodePage.h.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XVariant.h"

namespace nsAW {

// The GDI character set of a code page (0 stands for the ANSI code page); 0 when unknown.
BYTE GetCharSet(UINT codePage);
// The code page of a GDI character set: 0 and 1 give the ANSI code page and then store the ANSI
// code page's own character set in charSetOut when given; 2 gives 950; 0 when unknown. Only
// character sets 0 and 1 write charSetOut.
UINT GetCodePage(BYTE charSet, BYTE* charSetOut);

// Split a text into runs that one code-page set can show, and report per run the set (bits of
// the font signature's code-page field) or one code page of it; the vectors are optional. The
// result is the first run's entry. The code-page vector is emptied first, the run lengths are
// appended to; an empty text gives the entry 0 with a run of length 0.
DWORD GetCodePages(const WCHAR* text, std::vector<DWORD>* codePageSets, std::vector<LONG>* runLengths);
// As GetCodePages, preferring runs the ANSI code page can show, and one code page per run.
UINT GetCodePage(const WCHAR* text, std::vector<UINT>* codePages, std::vector<LONG>* runLengths);

// Reorders a zero-terminated text in place into display order when it holds right-to-left runs;
// `values`, when given, holds one value per character and is reordered alike. False, with
// nothing changed, for a null or empty text and for a text without right-to-left runs.
bool GetTextOut(WCHAR* text, LONG* values);

// The stored byte form of a password (a byte block): empty for an empty password, its ANSI bytes
// when it survives the trip through ANSI, else FF FE and its UTF-16 units. A null text is empty.
void PreparePwd(const CString& password, XVariant& out);
void PreparePwdW(const WCHAR* password, XVariant& out);
// The reverse; the text is empty unless the value is a byte block of some length.
void PreparePwd(const XVariant& stored, CString& text);
void PreparePwdW(const XVariant& stored, CString& text);

}  // namespace nsAW

// In place: each run of CR and LF becomes one blank, except a run at the very start, which goes.
void RemoveCRLF(WCHAR* text);
void RemoveCRLF(char* text);
// In place: every LF goes; CR stays.
void RemoveNL(WCHAR* text);

// Conversions in a code page (0 = ANSI); a null or empty text, or an unknown code page, gives an
// empty string. Both return the string's buffer.
const WCHAR* MultiByteToCString(const char* text, CString& out, UINT codePage);
const char* WideToCStringA(const WCHAR* text, CStringA& out, UINT codePage);

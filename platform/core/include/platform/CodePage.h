#pragma once
// Conversions between 8-bit text in a Windows code page and UTF-16, through ICU. Code page 0
// stands for the ANSI code page: 1252 unless the setting names another. Characters a code page
// cannot hold become "?", as on Windows.
#include <string_view>

#include "platform/CString.h"
#include "platform/Types.h"

constexpr UINT CP_ACP = 0;

UINT GetAnsiCodePage();
// False, with nothing changed, for a code page that has no converter.
bool SetAnsiCodePage(UINT codePage);
bool IsCodePageKnown(UINT codePage);

// False, with `out` empty, when the code page is unknown.
bool MultiByteToWide(std::string_view text, UINT codePage, CString& out);
bool WideToMultiByte(std::u16string_view text, UINT codePage, CStringA& out);

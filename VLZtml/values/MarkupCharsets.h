#pragma once
// Font character sets and the Windows code pages that texts of names and values are written in.
#include <string_view>

#include "platform/Types.h"

namespace ZT4 {

// 0 (the ANSI code page) for a character set without a code page of its own.
UINT CharsetCodePage(BYTE charset);
// The first character set whose code page holds the whole text; 0 when none does.
BYTE TextCharset(std::u16string_view text);

}  // namespace ZT4

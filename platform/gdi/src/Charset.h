#pragma once
// The code page of a GDI character set, for the narrow text of Windows metafiles.
#include "platform/Types.h"

class CCharset {
public:
  static UINT CodePage(BYTE charset);
  // The character set whose code page can hold every unit of `text` (ANSI first).
  static BYTE ForText(const char16_t* text, size_t length);
};

#include "Charset.h"

#include <string_view>

#include "platform/CString.h"
#include "platform/CodePage.h"

UINT CCharset::CodePage(BYTE charset) {
  switch (charset) {
    case 0: return 1252;
    case 1: return GetAnsiCodePage();
    case 2: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
  }
}

BYTE CCharset::ForText(const char16_t* text, size_t length) {
  static const BYTE order[] = {0, 204, 238, 161, 162, 186, 177, 178, 163, 222, 128, 134, 129, 136};
  const std::u16string_view view(text, length);
  for (BYTE charset : order) {
    CStringA narrow;
    CString back;
    if (WideToMultiByte(view, CodePage(charset), narrow) &&
        MultiByteToWide(std::string_view(narrow.GetString(), size_t(narrow.GetLength())), CodePage(charset), back) &&
        back.str() == view)
      return charset;
  }
  return 1;
}

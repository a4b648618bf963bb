#include "values/MarkupCharsets.h"

#include "platform/CodePage.h"

namespace ZT4 {

namespace {

struct CharsetPage {
  BYTE charset;
  UINT codePage;
};

// In the order in which a text's code page is looked for: the western page first.
constexpr CharsetPage kPages[] = {
    {0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {186, 1257}, {177, 1255},
    {178, 1256}, {222, 874},  {128, 932},  {134, 936},  {129, 949},  {136, 950},
};

bool survives(std::u16string_view text, UINT codePage) {
  CStringA bytes;
  CString back;
  return WideToMultiByte(text, codePage, bytes) && MultiByteToWide(bytes.str(), codePage, back) && back.str() == text;
}

}  // namespace

UINT CharsetCodePage(BYTE charset) {
  for (const CharsetPage& page : kPages)
    if (page.charset == charset) return page.codePage;
  return 0;
}

BYTE TextCharset(std::u16string_view text) {
  for (const CharsetPage& page : kPages)
    if (survives(text, page.codePage)) return page.charset;
  return 0;
}

}  // namespace ZT4

#include "text/CodePage.h"

#include <algorithm>
#include <iterator>

namespace {

struct CBlock {
  char16_t first, last;
  UINT codePage;
};

// Unicode blocks and the Windows code page that holds them.
constexpr CBlock kBlocks[] = {
    {0x0080, 0x00FF, 1252}, {0x0100, 0x017F, 1250}, {0x0180, 0x024F, 1250}, {0x0370, 0x03FF, 1253},
    {0x0400, 0x04FF, 1251}, {0x0590, 0x05FF, 1255}, {0x0600, 0x06FF, 1256}, {0x0E00, 0x0E7F, 874},
    {0x1E00, 0x1EFF, 1258}, {0x2000, 0x206F, 1252}, {0x20A0, 0x20CF, 1252}, {0x3000, 0x303F, 932},
    {0x3040, 0x30FF, 932},  {0x3100, 0x312F, 950},  {0x4E00, 0x9FFF, 936},  {0xAC00, 0xD7AF, 949},
    {0xFF00, 0xFFEF, 932},
};
constexpr UINT kAnsi = 1252, kUnicode = 1200;

UINT BlockCodePage(char16_t ch) {
  const auto found = std::find_if(std::begin(kBlocks), std::end(kBlocks),
                                  [&](const CBlock& b) { return ch >= b.first && ch <= b.last; });
  return found == std::end(kBlocks) ? kUnicode : found->codePage;
}

}  // namespace

UINT CXCodePg::getCodePage(const std::u16string& text) const {
  UINT shared = 0, first = 0;
  bool mixed = false;
  for (const char16_t ch : text) {
    if (ch < 0x80) continue;
    const UINT page = BlockCodePage(ch);
    if (!first) first = page;
    if (shared && shared != page) mixed = true;
    shared = page;
  }
  if (!first) return kAnsi;
  return mixed ? first : shared;
}

UINT g_fnGetCodePage(const WCHAR* text, bool initCom) {
  return CXCodePg(initCom).getCodePage(std::u16string(text ? text : u""));
}

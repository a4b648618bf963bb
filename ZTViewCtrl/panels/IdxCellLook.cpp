#include "panels/IdxCellLook.h"

#include <cstdlib>

#include "VLZtxx/records/CBackground.h"
#include "platform/SysColors.h"

namespace {

constexpr int kIdxLookDpi = 96;

UINT IdxHorizontal(BYTE align) {
  switch (align & 6) {
    case 2: return DT_RIGHT;
    case 6: return DT_CENTER;
    default: return DT_LEFT;
  }
}

UINT IdxVertical(BYTE align) {
  switch (align & 24) {
    case 8: return DT_BOTTOM;
    case 24: return DT_VCENTER;
    default: return DT_TOP;
  }
}

}  // namespace

void ApplyIdxTextStyle(CGXStyle& cell, const CTextStyle& text) {
  LOGFONT font = text.font;
  if (!font.lfFaceName[0]) SetFixedText(font.lfFaceName, u"Arial");
  if (font.lfHeight == 0) font.lfHeight = -8;
  font.lfHeight = -std::abs(font.lfHeight);
  cell.SetFont(font).SetTextColor(text.color).SetWrapText(text.wordWrap != 0);
  cell.SetHorizontalAlignment(IdxHorizontal(text.align)).SetVerticalAlignment(IdxVertical(text.align));
}

int IdxFontPixels(const CTextStyle& text) {
  const int points = text.font.lfHeight ? std::abs(int(text.font.lfHeight)) : 8;
  return points * kIdxLookDpi / 72;
}

COLORREF IdxSolidColour(const CBackground& fill) {
  return fill.style == CBackground::STYLE_SIMPLE && fill.color != CBackground::kNoColor ? fill.color : 0xFFFFFF;
}

void ApplyIdxGridLines(CGXStyle& cell, bool shown) {
  const CGXPen pen = shown ? CGXPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)) : CGXPen(PS_NULL, 0, 0);
  cell.SetBorders(gxBorderRight, pen).SetBorders(gxBorderBottom, pen);
}

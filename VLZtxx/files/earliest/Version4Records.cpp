#include "files/earliest/Version4Records.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "VLZtsm/CZT4QXColor.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "files/earliest/CRecordConversions.h"

namespace ZTX {
namespace {

int32_t units(double inches) { return CRecordConversions::ToStreamUnits(inches); }

WORD patternCode(ELineStyle pattern) { return pattern == LINE_DASHED ? 4 : pattern == LINE_DOTTED ? 3 : 1; }


// The two signed shadow offsets: the second one is negated for directions 2 and 3, the first one
// for directions 1 and 2.
std::pair<int32_t, int32_t> shadowOffsets(const CShadowStyle& shadow) {
  const int32_t first = units(shadow.offsetHorizontal), second = units(shadow.offsetVertical);
  const int d = shadow.direction;
  return {d == 1 || d == 2 ? -first : first, d == 2 || d == 3 ? -second : second};
}

WORD shadowKind(const CShadowStyle& shadow) { return shadow.style >= 1 && shadow.style <= 9 ? static_cast<WORD>(shadow.style) : 0; }

}  // namespace

WORD ShapeCode(int shape, bool chart) {
  static const WORD kCodes[] = {0, 10, 1, 12, 13, 14, 4, 31, 41, 51, 22, 23, 24};
  if (shape >= 0 && shape <= 12) return kCodes[shape];
  return chart ? 0 : 1;
}

CFixedRecord BoxFrame(const CBoxStyle& style, bool chart) {
  CFixedRecord record(16);
  record.Word(2, ShapeCode(style.shape, chart));
  if (!chart) record.Word(4, style.style == BORDER_SINGLE ? 1 : style.style == BORDER_DOUBLE ? 2 : 0);
  return record.Word(8, patternCode(style.lineStyle)).Colour(10, style.lineColor);
}

CFixedRecord Shadow(const CShadowStyle& shadow, const CZT4QXColor& palette) {
  const auto [first, second] = shadowOffsets(shadow);
  return CFixedRecord(16)
      .Word(2, shadowKind(shadow))
      .Word(4, static_cast<WORD>(second))
      .Word(6, static_cast<WORD>(first))
      .Colour(8, Snapped(shadow.shadowColor, palette))
      .Colour(12, Snapped(shadow.hiliteColor, palette));
}

CFixedRecord Line(const CLineStyle& line) {
  return CFixedRecord(14).Word(2, patternCode(line.style)).Word(4, static_cast<WORD>(units(line.width))).Colour(8, line.color);
}

CFixedRecord Arrow(bool start, int d) {
  const bool drawn = start ? d == 4 || d == 6 || d == 7 || d == 8 : d == 1 || d == 2 || d == 3 || d == 5;
  return CFixedRecord(14).Word(8, drawn ? 1 : 0);
}

CFixedRecord NumberFormat(const CNumberFmtA& format, const std::string* currency, UINT positiveOrder) {
  CFixedRecord record(18);
  if (currency) {
    for (size_t i = 0; i < 3 && i < currency->size(); ++i) record.Byte(4 + i, static_cast<BYTE>((*currency)[i]));
    record.Word(10, positiveOrder % 2 == 0 ? 1 : 0);
  }
  if (!format.decimalSep.empty()) record.Byte(8, static_cast<BYTE>(format.decimalSep[0]));
  if (!format.thousandSep.empty()) record.Byte(9, static_cast<BYTE>(format.thousandSep[0]));
  const WORD flags = (currency ? 0x01 : 0) | 0x02 | 0x04 | 0x10 | (format.leadingZero ? 0x08 : 0);
  return record.Word(12, static_cast<WORD>(format.digits)).Word(14, 1).Word(16, flags);
}

std::pair<WORD, WORD> BranchCodes(int style, int32_t firstDistance) {
  static const std::pair<WORD, WORD> kCodes[] = {
      {0, 0},  {0, 2},  {0, 1},  {1, 0},  {1, 2},  {1, 1},  {3, 0},  {15, 0}, {4, 0}, {8, 0},  {2, 0}, {16, 0}, {12, 0},
      {22, 0}, {5, 0},  {18, 0}, {6, 0},  {9, 0},  {7, 0},  {19, 0}, {34, 0}, {0, 0}, {0, 0},  {2, 0}, {16, 0},
  };
  if (style < 0 || style > 24) return {0, 0};
  std::pair<WORD, WORD> codes = kCodes[style];
  if (style <= 5 && firstDistance != 0) codes.second = 0xFFFF;
  return codes;
}

WORD AssistantCode(int style) {
  switch (style) {
    case 0x15: return 23;
    case 0x55: return 25;
    case 0x75: return 28;
    case 0x95: return 32;
    case 0xB5: return 24;
    case 0xD5: return 26;
    case 0xF5: return 33;
    default: return 29;
  }
}

DWORD FontFlags(const CTextStyle& style) {
  const LOGFONT& font = style.font;
  return (font.lfWeight >= 550 ? 0x1 : 0) | (font.lfItalic ? 0x2 : 0) | (font.lfUnderline ? 0x4 : 0) |
         (font.lfStrikeOut ? 0x400 : 0);
}

DWORD FontSize(const CTextStyle& style) { return static_cast<DWORD>(std::abs(style.font.lfHeight)); }

COLORREF Snapped(COLORREF colour, const CZT4QXColor& palette) {
  palette.GetZT4QXColor(colour);
  return colour;
}

void CAttributeList::Layout(const CTextStyle& style) {
  Add(6, style.wordWrap ? 1 : 0);
  const int horizontal = style.align & 6;
  Add(7, horizontal == 0 ? 0 : horizontal == 2 ? 2 : 1);
}

void CAttributeList::Font(const CTextStyle& style, LONG fontNumber) {
  if (fontNumber >= 0) Add(2, static_cast<DWORD>(fontNumber));
  Add(9, FontSize(style));
  Add(1, FontFlags(style));
  Add(3, style.color);
}

void CAttributeList::TextShadow(const CShadowStyle& shadow, const CZT4QXColor& palette) {
  const WORD kind = shadowKind(shadow);
  Add(14, kind);
  if (kind == 0) return;
  const auto [first, second] = shadowOffsets(shadow);
  Add(13, static_cast<DWORD>(first));
  Add(12, static_cast<DWORD>(second));
  Add(11, Snapped(shadow.hiliteColor, palette));
  Add(10, Snapped(shadow.shadowColor, palette));
}

bool CAttributeList::Write(CWriter& writer) const {
  bool ok = writer.WriteWord(0x4010);
  for (const CEntry& entry : m_entries) {
    CFixedRecord record(8, entry.id);
    record.Long(2, static_cast<int32_t>(entry.value)).Word(6, entry.position);
    ok = record.WriteAs(writer, 0x61) && ok;
  }
  return writer.WriteWord(0x6010) && ok;
}

}  // namespace ZTX

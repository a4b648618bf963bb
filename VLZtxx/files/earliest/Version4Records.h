#pragma once
// The style and format records of version-4 files, made from the engine's style records: box
// frames, shadows, lines, arrows, number formats, branch-layout codes and attribute lists.
#include <utility>
#include <vector>

#include "files/earliest/CFixedRecord.h"

class CBoxStyle;
class CShadowStyle;
class CLineStyle;
class CTextStyle;
class CZT4QXColor;

namespace ZTX {

struct CNumberFmtA;

// The box style's shape as a version-4 shape code; the chart's own box style says 0 for shapes
// version 4 does not know, a box says 1.
WORD ShapeCode(int shape, bool chart);
// Records 0x53 (a box or drawing) and 0x95 (the chart).
CFixedRecord BoxFrame(const CBoxStyle& style, bool chart);
// Records 0x92, 0x93 and 0x96.
CFixedRecord Shadow(const CShadowStyle& shadow, const CZT4QXColor& palette);
// Record 0x56.
CFixedRecord Line(const CLineStyle& line);
// Record 0x94 for the start or the end arrow of a line running in the direction.
CFixedRecord Arrow(bool start, int direction);
// Record 0x71 of a number field: money fields of the currency category carry the symbol.
CFixedRecord NumberFormat(const CNumberFmtA& format, const std::string* currency, UINT positiveOrder);
// The code and variant of record 0x42 for a branch style; the variant of the first six styles
// says when the first distance is meant.
std::pair<WORD, WORD> BranchCodes(int style, int32_t firstDistance);
WORD AssistantCode(int style);

// An attribute list (group 16) of text attribute records.
class CAttributeList {
public:
  void Add(WORD id, DWORD value, WORD position = 0) { m_entries.push_back({id, value, position}); }
  // The text style's word wrap and alignment attributes (6 and 7).
  void Layout(const CTextStyle& style);
  // The font style, size and colour attributes (1, 9 and 3), with the font number (2) before
  // them when it is known.
  void Font(const CTextStyle& style, LONG fontNumber);
  // Attribute 14, and the offsets and colours when the text has a shadow.
  void TextShadow(const CShadowStyle& shadow, const CZT4QXColor& palette);
  bool Write(CWriter& writer) const;

private:
  struct CEntry {
    WORD id;
    DWORD value;
    WORD position;
  };
  std::vector<CEntry> m_entries;
};

DWORD FontFlags(const CTextStyle& style);
DWORD FontSize(const CTextStyle& style);
// The colour replaced by its nearest version-4 colour.
COLORREF Snapped(COLORREF colour, const CZT4QXColor& palette);

}  // namespace ZTX

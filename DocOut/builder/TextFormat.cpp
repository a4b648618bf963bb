// The system's text styles as the font settings of the document.
#include <cstdlib>
#include <limits>

#include "CDocOut.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/gdi/GdiTypes.h"

namespace {

struct SColourIndex {
  COLORREF colour;
  int index;
};

// The 16 colours of the word processor's colour indexes.
constexpr SColourIndex kColourTable[] = {
    {RGB(0, 0, 0), 1},       {RGB(128, 128, 128), 15}, {RGB(128, 0, 0), 13},    {RGB(128, 128, 0), 14},
    {RGB(0, 128, 0), 11},    {RGB(0, 128, 128), 10},   {RGB(0, 0, 128), 9},     {RGB(128, 0, 128), 12},
    {RGB(255, 255, 255), 8}, {RGB(192, 192, 192), 16}, {RGB(255, 0, 0), 6},     {RGB(255, 255, 0), 7},
    {RGB(0, 255, 0), 4},     {RGB(0, 255, 255), 3},    {RGB(0, 0, 255), 2},     {RGB(255, 0, 255), 5},
};

int Square(int value) { return value * value; }

}  // namespace

int CDocOut::WordColorIndex(COLORREF colour) {
  // The nearest palette colour by the sum of squared channel differences, the first on a tie.
  int best = 0, bestDistance = std::numeric_limits<int>::max();
  for (const auto& entry : kColourTable) {
    const int distance = Square(GetRValue(colour) - GetRValue(entry.colour)) +
                         Square(GetGValue(colour) - GetGValue(entry.colour)) +
                         Square(GetBValue(colour) - GetBValue(entry.colour));
    if (distance < bestDistance) {
      best = entry.index;
      bestDistance = distance;
    }
  }
  return best;
}

docx::CRunFormat CDocOut::TextFormat(const CTextStyle& style) const {
  docx::CRunFormat format;
  const std::u16string_view face(style.font.lfFaceName);
  format.face = face.empty() ? CString(u"Arial") : CString(face);
  format.bold = style.font.lfWeight > 599;
  format.italic = style.font.lfItalic != 0;
  format.strikeThrough = style.font.lfStrikeOut != 0;
  format.underline = style.font.lfUnderline != 0;
  if ((style.members & CTextStyle::M_HEIGHT) && style.font.lfHeight != 0) format.size = std::abs(style.font.lfHeight);
  // White text would vanish on the white page.
  if (style.members & CTextStyle::M_COLOR)
    format.color = (style.color & 0xFFFFFF) == RGB(255, 255, 255) ? RGB(0, 0, 0) : (style.color & 0xFFFFFF);
  return format;
}

#include "objects/records/TextStyle.h"

#include <algorithm>
#include <cstdlib>

#include "platform/CString.h"

namespace {
constexpr BYTE kDefaultOutPrecision = 7;

bool SameFaceIgnoringCase(const LOGFONT& a, const LOGFONT& b) {
  return CString(FixedTextView(a.lfFaceName)).CompareNoCase(CString(FixedTextView(b.lfFaceName))) == 0;
}

// The whole buffer, terminator and what follows it included.
bool SameFaceBuffer(const LOGFONT& a, const LOGFONT& b) {
  return std::equal(std::begin(a.lfFaceName), std::end(a.lfFaceName), std::begin(b.lfFaceName));
}
}  // namespace

CTextStyle::CTextStyle(LONG requested) : CStyleRecord(requested) { font.lfOutPrecision = kDefaultOutPrecision; }

bool CTextStyle::SameField(int bit, const CTextStyle& other, vlx::EFieldTest test) const {
  const bool equality = test == vlx::EFieldTest::Equality;
  switch (bit) {
    case BIT_FACE_NAME: return equality ? SameFaceBuffer(font, other.font) : SameFaceIgnoringCase(font, other.font);
    // Equality takes the size, whatever the sign of the height.
    case BIT_HEIGHT:
      return equality ? std::llabs(font.lfHeight) == std::llabs(other.font.lfHeight) : font.lfHeight == other.font.lfHeight;
    case BIT_WEIGHT: return font.lfWeight == other.font.lfWeight;
    case BIT_ITALIC: return font.lfItalic == other.font.lfItalic;
    case BIT_UNDERLINE: return font.lfUnderline == other.font.lfUnderline;
    case BIT_STRIKE_OUT: return font.lfStrikeOut == other.font.lfStrikeOut;
    case BIT_CHAR_SET: return font.lfCharSet == other.font.lfCharSet;
    case BIT_COLOR: return color == other.color;
    case BIT_ALIGN: return align == other.align;
    case BIT_WORD_WRAP: return wordWrap == other.wordWrap;
  }
  return true;
}

void CTextStyle::CopyField(int bit, const CTextStyle& other) {
  switch (bit) {
    case BIT_FACE_NAME: std::copy(std::begin(other.font.lfFaceName), std::end(other.font.lfFaceName), font.lfFaceName); break;
    case BIT_HEIGHT: font.lfHeight = other.font.lfHeight; break;
    case BIT_WEIGHT: font.lfWeight = other.font.lfWeight; break;
    case BIT_ITALIC: font.lfItalic = other.font.lfItalic; break;
    case BIT_UNDERLINE: font.lfUnderline = other.font.lfUnderline; break;
    case BIT_STRIKE_OUT: font.lfStrikeOut = other.font.lfStrikeOut; break;
    case BIT_CHAR_SET: font.lfCharSet = other.font.lfCharSet; break;
    case BIT_COLOR: color = other.color; break;
    case BIT_ALIGN: align = other.align; break;
    case BIT_WORD_WRAP: wordWrap = other.wordWrap; break;
  }
}

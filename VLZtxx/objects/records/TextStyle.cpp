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

bool CTextStyle::SameField(LONG member, const CTextStyle& other, vlx::EFieldTest test) const {
  const bool equality = test == vlx::EFieldTest::Equality;
  switch (member) {
    case M_FACE_NAME: return equality ? SameFaceBuffer(font, other.font) : SameFaceIgnoringCase(font, other.font);
    // Equality takes the size, whatever the sign of the height.
    case M_HEIGHT:
      return equality ? std::llabs(font.lfHeight) == std::llabs(other.font.lfHeight) : font.lfHeight == other.font.lfHeight;
    case M_WEIGHT: return font.lfWeight == other.font.lfWeight;
    case M_ITALIC: return font.lfItalic == other.font.lfItalic;
    case M_UNDERLINE: return font.lfUnderline == other.font.lfUnderline;
    case M_STRIKE_OUT: return font.lfStrikeOut == other.font.lfStrikeOut;
    case M_CHAR_SET: return font.lfCharSet == other.font.lfCharSet;
    case M_COLOR: return color == other.color;
    case M_ALIGN: return align == other.align;
    case M_WORD_WRAP: return wordWrap == other.wordWrap;
  }
  return true;
}

void CTextStyle::CopyField(LONG member, const CTextStyle& other) {
  switch (member) {
    case M_FACE_NAME: std::copy(std::begin(other.font.lfFaceName), std::end(other.font.lfFaceName), font.lfFaceName); break;
    case M_HEIGHT: font.lfHeight = other.font.lfHeight; break;
    case M_WEIGHT: font.lfWeight = other.font.lfWeight; break;
    case M_ITALIC: font.lfItalic = other.font.lfItalic; break;
    case M_UNDERLINE: font.lfUnderline = other.font.lfUnderline; break;
    case M_STRIKE_OUT: font.lfStrikeOut = other.font.lfStrikeOut; break;
    case M_CHAR_SET: font.lfCharSet = other.font.lfCharSet; break;
    case M_COLOR: color = other.color; break;
    case M_ALIGN: align = other.align; break;
    case M_WORD_WRAP: wordWrap = other.wordWrap; break;
  }
}

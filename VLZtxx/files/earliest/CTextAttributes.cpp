#include "files/earliest/CTextAttributes.h"

#include <cmath>

#include "files/earliest/CReadState.h"
#include "files/earliest/ReaderTables.h"

namespace ZTX {
namespace {

enum EAttribute : WORD { kFlags = 1, kFont = 2, kColour = 3, kWrap = 6, kAlign = 7, kSize = 9,
                         kShadowColour = 10, kHiliteColour = 11, kSecondOffset = 12, kFirstOffset = 13,
                         kShadowKind = 14 };

void takeFlags(CTextStyle& text, DWORD value) {
  text.font.lfWeight = value & 0x1 ? 700 : 400;
  text.font.lfItalic = (value & 0x2) != 0;
  text.font.lfUnderline = (value & 0x4) != 0;
  text.font.lfStrikeOut = (value & 0x400) != 0;
  text.members |= CTextStyle::M_WEIGHT | CTextStyle::M_ITALIC | CTextStyle::M_UNDERLINE | CTextStyle::M_STRIKE_OUT;
}

}  // namespace

void CTextAttributes::Clear() {
  text = CTextStyle(0);
  shadow = CShadowStyle(0);
  runs.clear();
}

void CTextAttributes::Take(const CReadState& state, const CRecord& record) {
  NeedsLength(record, 8);
  id = Word(record, 0);
  value = Dword(record, 2);
  if (Word(record, 6) != 0) {
    if (id == kFont && state.fonts.count(static_cast<WORD>(value)) && value <= 0xFFFF) runs.push_back({value, Word(record, 6)});
    return;
  }
  const double offset = state.Length(static_cast<int32_t>(value));
  switch (id) {
    case kFlags: takeFlags(text, value); break;
    case kFont: state.TakeFont(text, value); break;
    case kColour: text.color = value & 0xFFFFFF, text.members |= CTextStyle::M_COLOR; break;
    case kWrap: text.wordWrap = value != 0, text.members |= CTextStyle::M_WORD_WRAP; break;
    case kAlign:
      text.align = static_cast<uint8_t>(value == 0 || value == 2 ? value : 6);
      text.members |= CTextStyle::M_ALIGN;
      break;
    case kSize: text.font.lfHeight = -std::abs(static_cast<int32_t>(value)), text.members |= CTextStyle::M_HEIGHT; break;
    case kShadowColour: shadow.shadowColor = value & 0xFFFFFF, shadow.members |= CShadowStyle::M_SHADOW_COLOR; break;
    case kHiliteColour: shadow.hiliteColor = value & 0xFFFFFF, shadow.members |= CShadowStyle::M_HILITE_COLOR; break;
    case kSecondOffset: shadow.offsetVertical = offset, shadow.members |= CShadowStyle::M_OFFSET_VERTICAL; break;
    case kFirstOffset: shadow.offsetHorizontal = offset, shadow.members |= CShadowStyle::M_OFFSET_HORIZONTAL; break;
    case kShadowKind:
      shadow.style = static_cast<EShadowStyle>(SmallCode(static_cast<int32_t>(value)));
      shadow.members |= CShadowStyle::M_STYLE;
      break;
    default: break;
  }
}

void CTextAttributes::Direct(CShadowStyle& shadow) {
  const bool first = shadow.offsetHorizontal < 0, second = shadow.offsetVertical < 0;
  shadow.direction = first && second ? SHADOW_LEFT_UP : first ? SHADOW_LEFT_DOWN : second ? SHADOW_RIGHT_UP : SHADOW_RIGHT_DOWN;
  shadow.offsetHorizontal = std::fabs(shadow.offsetHorizontal);
  shadow.offsetVertical = std::fabs(shadow.offsetVertical);
  shadow.members |= CShadowStyle::M_DIRECTION;
}

}  // namespace ZTX

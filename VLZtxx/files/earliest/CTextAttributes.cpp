#include "files/earliest/CTextAttributes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "files/earliest/CReadState.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/ReaderTables.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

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

// The characters a piece takes in a rich text, where a CR LF pair is one paragraph mark.
int richLength(std::string_view piece, BYTE charSet) {
  CString wide;
  MultiByteToWide(piece, CRecordConversions::CodePageOf(charSet), wide);
  const std::u16string text = wide.str();
  size_t length = text.size();
  for (size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at + 2)) --length;
  return static_cast<int>(length);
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
  if (const WORD start = Word(record, 6)) {
    const bool known = id != kFont || (value <= 0xFFFF && state.fonts.count(static_cast<WORD>(value)));
    if ((id == kFlags || id == kFont || id == kColour || id == kSize) && known) runs.push_back({id, value, start});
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

bool CTextAttributes::HasRunsIn(const std::string& text) const {
  return std::any_of(runs.begin(), runs.end(), [&](const CTextRun& run) { return run.start < text.size(); });
}

bool CTextAttributes::MergeRuns(const CReadState& state, const std::string& text, const CTextStyle& style,
                                std::u16string& rich) const {
  XIFHolder* host = state.project->GetIFHolder();
  XRichText* service = host ? host->getRichText() : nullptr;
  if (!service) return false;
  CTextStyle font = style;
  font.CompleteFrom(state.defaultText);
  service->SetRichText(font, u"", nullptr);
  std::map<size_t, int> richAt = appendPieces(*service, state, text, font);
  for (const CTextRun& run : runs) {
    if (run.start >= text.size()) continue;
    const int from = richAt[run.start];
    if (run.id == kFlags) service->SetTextFlags(from, static_cast<int>(run.value));
    else if (run.id == kColour) service->SetTextColor(from, run.value & 0xFFFFFF);
    else if (run.id == kSize) service->SetTextSize(from, -std::abs(static_cast<int32_t>(run.value)));
  }
  CTextStyle whole = font;
  service->GetRichTextAndRelease(whole, rich);
  return true;
}

// The text goes in pieces cut at every run's start, each in the font in force there. Answers
// where each cut of the 8-bit text lies in the rich text.
std::map<size_t, int> CTextAttributes::appendPieces(XRichText& service, const CReadState& state, const std::string& text,
                                                     CTextStyle& font) const {
  std::vector<size_t> cuts = {0, text.size()};
  for (const CTextRun& run : runs)
    if (run.start < text.size()) cuts.push_back(run.start);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::map<size_t, int> richAt;
  int at = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    for (const CTextRun& run : runs)
      if (run.IsFont() && run.start == cuts[i]) state.TakeFont(font, run.value);
    const std::string piece = text.substr(cuts[i], cuts[i + 1] - cuts[i]);
    const std::u16string face(FixedTextView(font.font.lfFaceName));
    service.SetTextFontA(piece.c_str(), face.c_str(), font.font.lfCharSet);
    richAt[cuts[i]] = at;
    at += richLength(piece, font.font.lfCharSet);
  }
  return richAt;
}

void CTextAttributes::Direct(CShadowStyle& shadow) {
  const bool first = shadow.offsetHorizontal < 0, second = shadow.offsetVertical < 0;
  shadow.direction = first && second ? SHADOW_LEFT_UP : first ? SHADOW_LEFT_DOWN : second ? SHADOW_RIGHT_UP : SHADOW_RIGHT_DOWN;
  shadow.offsetHorizontal = std::fabs(shadow.offsetHorizontal);
  shadow.offsetVertical = std::fabs(shadow.offsetVertical);
  shadow.members |= CShadowStyle::M_DIRECTION;
}

}  // namespace ZTX

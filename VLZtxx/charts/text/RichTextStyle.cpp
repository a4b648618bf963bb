#include "charts/text/RichTextStyle.h"

namespace vlx {

CTextStyle DerivedTextStyle(XRichText& service, const CTextStyle& start, const std::u16string& text) {
  CTextStyle style = start;
  const auto merge = [&](CTextStyle answered) {
    answered.members &= ~(CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP);
    style.members &= ~answered.members;
    style.CompleteFrom(answered);
  };
  service.SetRichText(style, text.c_str(), nullptr);
  int index = 0;
  for (;; ++index) {
    CTextStyle answered;
    std::u16string character;
    if (!service.GetCharOrRelease(index, answered, character)) break;
    merge(answered);
  }
  if (index == 0) {
    service.SetRichText(style, text.c_str(), nullptr);
    CTextStyle whole;
    service.GetTextStyleAndRelease(whole);
    merge(whole);
  }
  return style;
}

}  // namespace vlx

#pragma once
// A rich-text service that keeps plain text: the "rich" form is the text itself and the style is
// the one given. Auto-text tags are written {n}; removing one with a sub-chart writes its value
// (the tag number in angle brackets), without one it drops the tag.
#include <string>

#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XLocaleInfo.h"

class CPlainRichText : public XRichText {
public:
  void SetTextW(const WCHAR* text, const CTextStyle& style) override { load(text, style); }
  void SetTextA(const char*, const CTextStyle& style) override { load(u"", style); }
  void SetTextFontA(const char*, const WCHAR*, unsigned char) override {}
  void SetTextFontW(const WCHAR* text, const WCHAR*) override { m_text = text ? text : u""; }
  void SetTextSize(int, int) override {}
  void SetTextFlags(int, int) override {}
  void SetTextColor(int, COLORREF colour) override { m_style.color = colour; }
  void InsertTag(int pos, EAutoTextTag kind) override { m_text.insert(static_cast<size_t>(pos), tag(kind)); }
  void FormatDate(const WCHAR*) override {}
  bool RemoveTag(EAutoTextTag kind, XChSubChart* subChart) override {
    const std::u16string marker = tag(kind);
    const size_t at = m_text.find(marker);
    if (at == std::u16string::npos) return false;
    m_text.replace(at, marker.size(), subChart ? u"<" + marker.substr(1, marker.size() - 2) + u">" : u"");
    return true;
  }
  void SetRichText(const CTextStyle& style, const WCHAR* rtf, XChSubChart*) override { load(rtf, style); }
  bool GetCharOrRelease(int, CTextStyle&, std::string&) const override { return false; }
  bool GetCharOrRelease(int, CTextStyle&, std::u16string&) const override { return false; }
  void GetTextAndRelease(std::u16string& text) const override { text = m_text; }
  void GetTextStyleAndRelease(CTextStyle& style) const override { style = m_style; }
  void GetRichTextAndRelease(CTextStyle& style, std::u16string& rtf) const override {
    style = m_style;
    rtf = m_text;
  }
  void SetTextStyle(const CTextStyle& style) override { m_style.CompleteFrom(style), m_style.CopyFields(style, style.members); }

private:
  void load(const WCHAR* text, const CTextStyle& style) {
    m_text = text ? text : u"";
    m_style = style;
  }
  static std::u16string tag(EAutoTextTag kind) {
    std::u16string digits;
    for (auto n = static_cast<int>(kind); n > 0 || digits.empty(); n /= 10) digits.insert(digits.begin(), char16_t(u'0' + n % 10));
    return u"{" + digits + u"}";
  }

  std::u16string m_text;
  CTextStyle m_style;
};

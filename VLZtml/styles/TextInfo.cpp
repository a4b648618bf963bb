#include "styles/TextInfo.h"

#include <cstdlib>

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "values/MarkupColor.h"
#include "values/MarkupKeywords.h"

namespace {

constexpr LONG kBold = 0x1, kItalic = 0x2, kUnderline = 0x4, kStrikeOut = 0x8;

constexpr ZT4::Keyword kNameFormats[] = {
    {"First Middle Last", 1}, {"First M. Last", 2},  {"First Last", 3},     {"F. M. Last", 4},
    {"F. Last", 5},           {"First Middle LAST", 8}, {"First M. LAST", 9}, {"First LAST", 10},
    {"F. M. LAST", 11},       {"F. LAST", 12},       {"Last, First Middle", 15}, {"Last, First M.", 16},
    {"Last, First", 17},      {"Last, F. M.", 18},   {"Last, F.", 19},      {"Last", 21},
    {"LAST, First Middle", 22}, {"LAST, First M.", 23}, {"LAST, First", 24}, {"LAST, F. M.", 25},
    {"LAST, F.", 26},         {"LAST", 28},
};

constexpr ZT4::Keyword kAligns[] = {{"left", 0x18}, {"right", 0x1A}, {"center", 0x1E}};
// The vertical part of the alignment byte; a text without it is centred, as it always was.
constexpr LONG kVertical = 0x18, kBottom = 0x08;
constexpr ZT4::Keyword kVerticalAligns[] = {{"top", 0}, {"bottom", kBottom}, {"center", kVertical}};

const char* verticalWord(LONG align) {
  const LONG vertical = align & kVertical;
  return vertical == kVertical ? nullptr : vertical == kBottom ? "bottom" : "top";
}

}  // namespace

namespace ZT4_WRITE {

ChCopTextInfo::ChCopTextInfo(const CTextStyle& style, const std::string& fontId, const std::string& shadowId,
                             LONG charset, bool showLabel)
    : m_flags((style.font.lfWeight >= 600 ? kBold : 0) | (style.font.lfItalic ? kItalic : 0) |
              (style.font.lfUnderline ? kUnderline : 0) | (style.font.lfStrikeOut ? kStrikeOut : 0)),
      m_fontId(fontId),
      m_shadowId(shadowId),
      m_size(std::abs(style.font.lfHeight)),
      m_color(style.color),
      m_wordWrap(style.wordWrap != 0),
      m_align(style.align & (6 | kVertical)),
      m_showLabel(showLabel),
      m_charset(charset) {}

bool ChCopTextInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopTextInfo*>(&other);
  return o && o->m_flags == m_flags && o->m_fontId == m_fontId && o->m_shadowId == m_shadowId && o->m_size == m_size &&
         o->m_color == m_color && o->m_wordWrap == m_wordWrap && o->m_align == m_align &&
         o->m_showLabel == m_showLabel && o->m_charset == m_charset;
}

bool ChCopTextInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "textInfo", indent);
  xmlAddChild(element, context.WriteColor("color", m_color));
  if (!m_fontId.empty()) context.SetAttribute(element, "fontInfoRef", m_fontId);
  if (!m_shadowId.empty()) context.SetAttribute(element, "shadowInfoRef", m_shadowId);
  context.SetIntAttribute(element, "size", m_size);
  const LONG horizontal = m_align & 6;
  context.SetAttribute(element, "align", horizontal == 0 ? "left" : horizontal == 2 ? "right" : "center");
  if (const char* vertical = verticalWord(m_align)) context.SetAttribute(element, "vertAlign", vertical);
  std::string words;
  for (const auto& [flag, word] : {std::pair{kBold, "bold"}, {kItalic, "italic"}, {kUnderline, "underline"},
                                   {kStrikeOut, "strikethrough"}})
    if (m_flags & flag) words += (words.empty() ? "" : " ") + std::string(word);
  if (!words.empty()) context.SetAttribute(element, "style", words);
  if (m_wordWrap) context.SetAttribute(element, "wordWrap", "true");
  if (m_showLabel) context.SetAttribute(element, "showLabel", "true");
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CTxt::readDefault(CStyleReadContext& context) {
  m_shadow = context.shadows.Default();
  font.lfHeight = -10;
  font.lfWeight = 400;
  font.lfItalic = font.lfUnderline = font.lfStrikeOut = 0;
  color = 0;
  align = 0x1E;
  wordWrap = 0;
  members = 0x3BE;
  if (CFnt* fonts = context.fonts.Default()) CompleteFrom(*fonts, 0);
}

void CTxt::readStyleWords(const std::string& words) {
  font.lfWeight = words.find("bold") != std::string::npos ? 700 : 400;
  font.lfItalic = words.find("italic") != std::string::npos;
  font.lfUnderline = words.find("underline") != std::string::npos;
  font.lfStrikeOut = words.find("strikethrough") != std::string::npos;
  members |= M_WEIGHT | M_ITALIC | M_UNDERLINE | M_STRIKE_OUT;
}

void CTxt::Read(CStyleReadContext& context) {
  if (!Node()) return readDefault(context);
  CTxt* fallback = context.texts.Default();
  if (fallback) {
    m_nameFormat = fallback->m_nameFormat;
    m_showLabel = fallback->m_showLabel;
  } else {
    std::string format;
    if (context.ReadKeyword(Node(), "@typeFormat", format)) ValueOf(kNameFormats, format, m_nameFormat);
  }
  m_shadow = context.Ref(context.shadows, Node(), "@shadowInfoRef", true);
  LONG size = 0;
  if (context.ReadIntAttribute(Node(), "@size", size)) {
    font.lfHeight = -std::abs(size);
    members |= M_HEIGHT;
  }
  std::string word;
  if (context.ReadKeyword(Node(), "@style", word)) readStyleWords(word);
  if (context.ReadKeyword(Node(), "@showLabel", word)) m_showLabel = word == "true";
  if (context.ReadKeyword(Node(), "@wordWrap", word)) {
    wordWrap = word == "true";
    members |= M_WORD_WRAP;
  }
  if (context.ReadKeyword(Node(), "@align", word)) {
    LONG value = align;
    if (ValueOf(kAligns, word, value)) align = static_cast<uint8_t>(value);
    members |= M_ALIGN;
    LONG vertical = kVertical;
    if (context.ReadKeyword(Node(), "@vertAlign", word) && ValueOf(kVerticalAligns, word, vertical))
      align = static_cast<uint8_t>((align & ~kVertical) | vertical);
  }
  COLORREF read = 0;
  if (context.ReadColor(Node(), "color", read) && read != kNoColor) {
    color = read;
    members |= M_COLOR;
  }
  if (context.SelectFirst(Node(), "@fontInfoRef"))
    if (CFnt* fontRecord = context.Ref(context.fonts, Node(), "@fontInfoRef", true)) CompleteFrom(*fontRecord, 0);
  if (fallback) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4

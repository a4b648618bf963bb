#include "styles/FontInfo.h"

#include "styles/CStyleReadContext.h"
#include "document/MarkupNames.h"
#include "styles/StyleWriteContext.h"
#include "platform/FixedText.h"
#include "values/MarkupKeywords.h"

namespace {

constexpr ZT4::Keyword kCharsets[] = {
    {"ansi", 0},         {"default", 1},   {"symbol", 2},      {"mac", 77},     {"shiftjis", 128},
    {"hangeul", 129},    {"johab", 130},   {"gb2312", 134},    {"chinesebig5", 136}, {"greek", 161},
    {"turkish", 162},    {"vietnamese", 163}, {"hebrew", 177}, {"arabic", 178}, {"baltic", 186},
    {"russian", 204},    {"thai", 222},    {"easteurope", 238}, {"oem", 255},   {"hangul", 129},
};

}  // namespace

namespace ZT4_WRITE {

bool ChCopFontInfo::IsEqual(const ChCop& other) const {
  const auto* same = dynamic_cast<const ChCopFontInfo*>(&other);
  return same && same->m_faceName.str() == m_faceName.str() && same->m_charset == m_charset;
}

bool ChCopFontInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "fontInfo", indent);
  context.SetAttribute(element, "faceName", m_faceName);
  xmlNodePtr charset = context.AddChild(element, "winCharset", std::string(indent) + ZT4::kIndent);
  context.SetPlainText(charset, CString(FromUtf8(ZT4::WordOf(kCharsets, m_charset, "ansi"))));
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CFnt::Read(CStyleReadContext& context) {
  if (!Node()) {
    SetFaceName(u"Arial");
    font.lfCharSet = 0;
    members = M_FACE_NAME | M_CHAR_SET;
    return;
  }
  CString text;
  if (context.ReadChildText(Node(), "@faceName", text) && !text.IsEmpty()) {
    SetFaceName(std::u16string_view(text.str()).substr(0, LF_FACESIZE - 1));
    members |= M_FACE_NAME;
  }
  std::string word;
  if (context.ReadKeyword(Node(), "ztml:winCharset", word) && !word.empty()) {
    LONG charset = 0;
    ValueOf(kCharsets, word, charset);
    font.lfCharSet = static_cast<BYTE>(charset);
    members |= M_CHAR_SET;
  }
  if (CFnt* fallback = context.fonts.Default(); fallback && fallback != this) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4

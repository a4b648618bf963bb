#include "dc/FontManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "cff/CffFont.h"
#include "cff/FontNameTable.h"
#include "dc/PDFDC.h"
#include "emf/GdiObjects.h"
#include "pdf/PdfFont.h"
#include "platform/FixedText.h"
#include "VLZtxx/TextHelpers.h"

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool SameFace(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool SameSize(const LOGFONTW& a, const LOGFONTW& b) {
  if (a.lfWidth == 0 && b.lfWidth == 0) return true;
  if (a.lfWidth == b.lfWidth && a.lfHeight == b.lfHeight) return true;
  return a.lfWidth != 0 && b.lfWidth != 0 && int64_t(a.lfWidth) * b.lfHeight == int64_t(b.lfWidth) * a.lfHeight;
}

}  // namespace

size_t CFE::Position(char16_t ch) const {
  const size_t at = used.find(ch);
  return at == std::u16string::npos ? 0 : at + 1;
}

const CFE* CFE::Holding(char16_t ch) const {
  for (const CFE* e = this; e; e = e->further)
    if (e->Position(ch)) return e;
  return nullptr;
}

std::string CFE::Code(std::u16string_view text) const {
  std::string out;
  for (char16_t ch : text) AppendCode(out, ch);
  return out;
}

void CFE::AppendCode(std::string& out, char16_t ch) const {
  if (kind == Outline) {
    // The pre-pass put every character in; one it did not see takes the next free code.
    size_t position = Position(ch);
    if (!position) position = used.size() + 1 < 256 ? used.size() + 1 : 0;
    // An octal escape without leading zeros; codes stay below 256.
    char octal[4];
    int digits = 0;
    do octal[digits++] = char('0' + position % 8), position /= 8;
    while (position && digits < 4);
    out += '\\';
    while (digits) out += octal[--digits];
    return;
  }
  const char byte = ByteCode(ch);
  if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
  out += byte;
}

char CFE::ByteCode(char16_t ch) const {
  if (ch < 256) return char(ch);
  const char16_t wide[2] = {ch, 0};
  CStringA narrow;
  WideToCStringA(wide, narrow, codePage);
  return narrow.IsEmpty() ? '?' : narrow.GetString()[0];
}

int CStdFV::Lookup(const LOGFONTW& font, const std::u16string& face) {
  const int bold = font.lfWeight >= 600 ? 1 : 0, italic = font.lfItalic ? 2 : 0;
  if (SameFace(face, u"Courier")) return 0 + bold + italic;
  if (SameFace(face, u"Helvetica")) return 4 + bold + italic;
  if (SameFace(face, u"Times")) return 8 + bold + italic;
  if (SameFace(face, u"Symbol")) return bold || italic ? -1 : 12;
  if (SameFace(face, u"ZapfDingbats")) return bold || italic ? -1 : 13;
  return -1;
}

const char* CStdFV::Name(int index) {
  static const char* const kNames[14] = {
      "Courier",   "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique", "Helvetica", "Helvetica-Bold",
      "Helvetica-Oblique", "Helvetica-BoldOblique", "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
      "Symbol", "ZapfDingbats"};
  return index >= 0 && index < 14 ? kNames[index] : kNames[4];
}

CStdFont* CStdFV::Get(CPDFDC& dc, int index) {
  if (index < 0 || index >= 14) index = 4;
  CStdFont*& slot = m_fonts[size_t(index)];
  if (!slot) slot = dc.Make<CStdFont>(Name(index));
  return slot;
}

CFE* CPDFInfo::FindFont(const CFontObject& font, bool findOnly) {
  // Looked up for every text drawn: the face is copied only for a font still to be made.
  const std::u16string_view face = FixedTextView(font.font.lfFaceName);
  for (const auto& entry : m_entries) {
    const CFE& e = *entry;
    if (e.continuation || !(font.plainText || e.kind == CFE::Outline) || e.codePage != font.codePage) continue;
    if (!SameFace(e.face, face) || e.font.lfCharSet != font.font.lfCharSet || e.font.lfWeight != font.font.lfWeight ||
        e.font.lfItalic != font.font.lfItalic || e.font.lfPitchAndFamily != font.font.lfPitchAndFamily ||
        !SameSize(e.font, font.font))
      continue;
    return entry.get();
  }
  if (findOnly) return nullptr;
  CFE* made = Append(font, KindOf(font, std::u16string(face)));
  return made;
}

int CPDFInfo::KindOf(const CFontObject& font, const std::u16string& face) const {
  if (!font.plainText || font.codePage != 1252) return CFE::Outline;
  if (CStdFV::Lookup(font.font, face) >= 0) return CFE::Standard;
  return CFE::TrueType;  // kind 0 only once the face shows its PostScript name (Append)
}

CFE* CPDFInfo::Append(const CFontObject& font, int kind) {
  auto entry = std::make_unique<CFE>();
  entry->font = font.font;
  entry->font.lfEscapement = entry->font.lfOrientation = 0;
  entry->font.lfUnderline = entry->font.lfStrikeOut = 0;
  entry->face = std::u16string(FixedTextView(font.font.lfFaceName));
  entry->codePage = font.codePage;
  entry->kind = kind;
  if (kind == CFE::TrueType) {
    const CFontSelection selection(&entry->font);
    if (!selection.Face() || !CFontNameTable(*selection.Face(), entry->font).GetPostScriptName(entry->postScriptName))
      entry->kind = CFE::Outline;
  }
  m_entries.push_back(std::move(entry));
  return m_entries.back().get();
}

void CPDFInfo::AddText(const CFontObject& font, const std::u16string& text) {
  CFE* head = FindFont(font, false);
  for (char16_t ch : text) {
    if (head->kind != CFE::Outline) {
      if (!head->Position(ch)) head->used.push_back(ch);
      continue;
    }
    if (head->Holding(ch)) continue;
    CFE* last = head;
    while (last->further) last = last->further;
    if (last->used.size() == CFE::kMaxChars) {
      auto further = std::make_unique<CFE>(*head);
      further->used.clear();
      further->pdfFont = nullptr;
      further->further = nullptr;
      further->continuation = true;
      last = last->further = further.get();
      m_entries.push_back(std::move(further));
    }
    last->used.push_back(ch);
  }
}

void CPDFInfo::CreateFonts() {
  for (const auto& entry : m_entries) {
    CFE& e = *entry;
    if (e.pdfFont) continue;
    if (e.kind != CFE::Standard && !COutlineFace(e.font).IsOpen()) {
      // Text whose face cannot be opened is written in the standard font of its style.
      if (std::find(m_failed.begin(), m_failed.end(), e.face) == m_failed.end()) m_failed.push_back(e.face);
      e.kind = CFE::Standard;
      e.pdfFont = m_standard.Get(m_dc, 4 + (e.font.lfWeight >= 600 ? 1 : 0) + (e.font.lfItalic ? 2 : 0));
      continue;
    }
    switch (e.kind) {
      case CFE::Standard: e.pdfFont = m_standard.Get(m_dc, CStdFV::Lookup(e.font, e.face)); break;
      case CFE::TrueType: e.pdfFont = m_dc.Make<CPdfTTF>(&e); break;
      default: e.pdfFont = m_dc.Make<CCF>(&e); break;
    }
  }
}

std::vector<std::u16string> CPDFInfo::TakeFailedFaces() { return std::exchange(m_failed, {}); }

#include "pdf/PdfFont.h"

#include <cmath>
#include <cstdio>

#include "VLZtxx/TextHelpers.h"
#include "cff/CffFont.h"
#include "dc/FontManager.h"
#include "dc/PDFDC.h"

namespace {

// A name token: bytes outside "!" to "~", and the delimiters, as "#" and two hexadecimal digits.
std::string NameToken(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c < '!' || c > '~' || std::string_view("#/()<>[]{}%").find(char(c)) != std::string_view::npos) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "#%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

int PerMille(double units, int em) { return int(std::floor(units * 1000.0 / em + 0.5)); }

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

CPdfFont::~CPdfFont() = default;

void CPdfFont::BeforeEntries() {
  AddName("Subtype", GetSubtype());
  if (GetFontType() == 3)
    AddName("Name", NameToken(m_baseFont));
  else
    AddName("BaseFont", NameToken(m_baseFont));
}

void CPdfFont::Finish() {
  if (!m_prepared) Prepare(static_cast<CPDFDC*>(Holder()), false);
  WriteCommon();
}

std::unique_ptr<CBF> CPdfFont::CreateMetrics(CPDFDC* dc) {
  if (!m_entry) return nullptr;
  auto metrics = std::make_unique<CTTFont>(m_entry, dc);
  if (!metrics->IsOpen()) return nullptr;
  return metrics;
}

bool CPdfFont::Prepare(CPDFDC* dc, bool customCoding) {
  m_prepared = true;
  m_metrics = CreateMetrics(dc);
  if (!m_metrics || !m_metrics->LoadMetrics()) {
    m_metrics.reset();
    return false;
  }
  const int em = m_metrics->emSquare;
  std::vector<int> widths;
  if (customCoding) {
    for (char16_t ch : m_entry->used) {
      const CSmbl& glyph = m_metrics->GetGlyph(ch);
      widths.push_back(PerMille(double(glyph.a) + glyph.b + glyph.c, em));
    }
    AddWidths(widths, 1, int(m_entry->used.size()));
  } else if (static_cast<CTTFont*>(m_metrics.get())->GetByteWidths(widths)) {
    AddWidths(widths, 32, 255);
  }
  SetEncoding();
  CreateDescriptor();
  return true;
}

void CPdfFont::AddWidths(const std::vector<int>& widths, int first, int last) {
  m_firstChar = first, m_lastChar = last;
  AddInt("FirstChar", first);
  AddInt("LastChar", last);
  if (widths.empty()) return;
  m_widths = static_cast<CPDFDC*>(Holder())->Make<CPdfIV>(widths);
  AddRef("Widths", m_widths);
}

void CPdfFont::CreateDescriptor() {
  if (m_descriptor || !m_metrics) return;
  CBF& m = *m_metrics;
  auto* dc = static_cast<CPDFDC*>(Holder());
  m_descriptor = dc->Make<CFDescr>(this);
  AddRef("FontDescriptor", m_descriptor);
  const double s = 1000.0 / m.emSquare;
  m_descriptor->AddName("FontName", NameToken(m_baseFont));
  m_descriptor->AddInt("Flags", m.flags | 4);
  m_descriptor->AddReal("CapHeight", m.capHeight * s);
  m_descriptor->AddReal("Ascent", m.ascent * s);
  m_descriptor->AddReal("Descent", -m.descent * s);
  m_descriptor->AddReal("ItalicAngle", dc->State().YDown() && m.italicAngle != 0 ? -m.italicAngle : m.italicAngle);
  m_descriptor->AddReal("StemV", m.stemV * s);
  m_descriptor->AddReal("XHeight", m.xHeight * s);
  const auto& tt = static_cast<const CTTFont&>(m);
  const double right = m.boxRight + (tt.syntheticItalic ? (m.boxTop - m.boxBottom) * tt.skew : 0.0);
  char box[128];
  std::snprintf(box, sizeof box, "/FontBBox[%.0f %.0f %.0f %.0f]", m.boxLeft * s, m.boxBottom * s, right * s, m.boxTop * s);
  m_descriptor->SetBoxText(box);
  if (CPdfStreamedObj* program = m.CreateProgramStream(*this)) m_descriptor->SetProgram(program, "FontFile3");
}

void CPdfFont::WriteCommon() {
  std::string& out = Holder()->Output();
  MakeIndirect();
  Write(out);
  if (m_widths) m_widths->Write(out);
  if (m_descriptor) {
    m_descriptor->Write(out);
    if (m_descriptor->Program()) m_descriptor->Program()->Write(out);
  }
  ReleaseMetrics();
}

const CPdfFont::CDecorations& CPdfFont::Decorations() {
  if (m_decorations) return *m_decorations;
  m_decorations = std::make_unique<CDecorations>();
  COutlineMetrics m;
  if (m_entry && COutlineFace(m_entry->font).GetOutlineTextMetrics(m) && m.emSquare) {
    const double em = m.emSquare;
    *m_decorations = {m.underscorePosition / em, m.underscoreSize / em, m.strikeoutPosition / em, m.strikeoutSize / em};
  }
  return *m_decorations;
}

CTTFont* CPdfFont::WidthFace() {
  if (!m_widthFaceTried) {
    m_widthFaceTried = true;
    auto face = std::make_unique<CTTFont>(m_entry, static_cast<CPDFDC*>(Holder()));
    if (face->IsOpen() && face->LoadMetrics() && face->emSquare != 0) m_widthFace = std::move(face);
    if (m_widthFace && GetFontType() == TrueType && !m_widthFace->GetByteWidths(m_byteWidths)) m_widthFace.reset();
  }
  return m_widthFace.get();
}

std::optional<int> CPdfFont::GlyphWidth(char16_t ch) {
  if (!m_entry || GetFontType() == StandardType1 || !WidthFace()) return std::nullopt;
  if (GetFontType() == TrueType) {
    const auto code = static_cast<unsigned char>(m_entry->ByteCode(ch));
    if (code < 32) return std::nullopt;
    return m_byteWidths[code - 32];
  }
  if (!m_entry->Position(ch)) return std::nullopt;
  const auto [known, added] = m_glyphWidths.try_emplace(ch, 0);
  if (added) {
    CSmbl glyph(ch);
    m_widthFace->GetGlyphABC(glyph);
    known->second = PerMille(double(glyph.a) + glyph.b + glyph.c, m_widthFace->emSquare);
  }
  return known->second;
}

CPdfTTF::CPdfTTF(CPdfHolder* holder, CFE* entry) : CPdfFont(holder, entry) { SetBaseFontName(entry->postScriptName); }

void CStdFont::Finish() {
  MakeIndirect();
  Write(Holder()->Output());
}

void CFDescr::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  out += m_box + "\n";
  m_font->WriteDescriptorExtra(out);
  if (m_program) out += "/" + m_programKey + " " + m_program->Ref() + "\n";
}

CTTFont::CTTFont(CFE* entry, CPDFDC* dc) : CBF(entry, dc), m_face(&entry->font) {
  m_font = entry->font;
  COutlineMetrics metrics;
  if (IsOpen() && Face()->GetOutlineTextMetrics(metrics)) emSquare = int32_t(metrics.emSquare);
}

bool CTTFont::LoadMetrics() {
  COutlineMetrics m;
  if (!IsOpen() || !Face()->GetOutlineTextMetrics(m) || m.emSquare == 0) return false;
  emSquare = int32_t(m.emSquare);
  boxLeft = m.boxLeft, boxTop = m.boxTop, boxRight = m.boxRight, boxBottom = m.boxBottom;
  ascent = m.ascent, descent = m.descent;
  strikeoutPosition = m.strikeoutPosition, strikeoutSize = m.strikeoutSize;
  underscorePosition = m.underscorePosition, underscoreSize = m.underscoreSize;
  italicAngle = std::abs(m.italicAngle) / 10.0;
  flags = 0;
  uint8_t post[32];
  try {
    ReadFontData(*Face(), MakeTag("post"), 0, post, sizeof post);
    if (BigEndian32(post + 12) != 0) flags |= 1;
  } catch (const GOutNs::XFntData&) {
    // A face without a "post" table is taken as proportional.
  }
  if (m_font.lfItalic) {
    flags |= 0x40;
    if (italicAngle < 1.1920929e-7) italicAngle = 15, syntheticItalic = true;
    skew = std::abs(std::tan(italicAngle * 6.283185307 / 360));
    slant = skew;
  }
  if (m_font.lfWeight >= 600) flags |= 0x40000;
  if (m_font.lfPitchAndFamily & 0x40) flags |= 8;
  stemV = std::pow(m_font.lfWeight / 65.0, 2) + 50;
  capHeight = m.capHeight ? m.capHeight : 666;
  xHeight = m.xHeight;
  return true;
}

bool CTTFont::GetGlyphABC(CSmbl& glyph) {
  CGlyphWidths w;
  if (!IsOpen() || !Face()->GetCharABCWidths(glyph.Char(), w)) return false;
  glyph.a = w.a, glyph.b = w.b, glyph.c = w.c;
  return true;
}

std::vector<uint8_t> CTTFont::GetGlyphOutline(char16_t ch) { return IsOpen() ? Face()->GetGlyphOutline(ch) : std::vector<uint8_t>(); }

CPdfStreamedObj* CTTFont::CreateProgramStream(CPdfFont& font) {
  if (font.GetFontType() != CPdfFont::FromOutlines) return nullptr;
  return static_cast<CPDFDC*>(font.Holder())->Make<CFontFile3Stream>(this);
}

bool CTTFont::GetByteWidths(std::vector<int>& widths) {
  widths.clear();
  for (int code = 32; code <= 255; ++code) {
    const char bytes[2] = {char(code), 0};
    CString wide;
    MultiByteToCString(bytes, wide, m_entry->codePage);
    CGlyphWidths w;
    if (wide.IsEmpty() || !Face()->GetCharABCWidths(wide.GetString()[0], w)) return widths.clear(), false;
    widths.push_back(PerMille(double(w.a) + w.b + w.c, emSquare));
  }
  return true;
}

// Text objects, font selection and the text's string operands.
#include <cmath>
#include <optional>

#include "dc/PDFDC.h"
#include "pdf/PdfFont.h"

namespace {

CPdfPoint Apply(const CXForm& m, double x, double y) { return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]}; }

}  // namespace

void CPDFDC::SetTextColors() {
  CPDFState& pdf = m_pdf.back();
  if (pdf.lineWidth != 0) {
    pdf.lineWidth = 0;
    Out("0 w\n");
  }
  SetFillColor(State().textColor);
  SetStrokeColor(State().textColor);
}

void CPDFDC::BeginText(const CFE* entry, double size) {
  if (m_textOpen) return;
  Out("BT\n");
  m_textOpen = true;
  SelectFontTf(entry, size, true);
}

void CPDFDC::EndText() {
  if (!m_textOpen) return;
  Out("ET\n");
  m_textOpen = false;
}

void CPDFDC::SelectFontTf(const CFE* entry, double size, bool force) {
  if (m_suppress) return;
  CPdfResources* resources = m_contents->Page()->Resources();
  // A text without a font of its own is written in Helvetica, entered among the resources as
  // any other font, so that the name it is selected by exists.
  CPdfObj* font = entry && entry->pdfFont ? static_cast<CPdfObj*>(entry->pdfFont) : m_info.Helvetica();
  const std::string name = resources->FindOrAddResource(CPdfResources::Font, font);
  if (!entry) size = 12;
  CPDFState& pdf = m_pdf.back();
  if (!force && pdf.fontName == name && std::abs(pdf.fontSize - size) < 0.00001) return;
  pdf.fontName = name, pdf.fontSize = size;
  Out("/");
  Out(name);
  Out(" ");
  OutReals({size}, 2, " Tf\n");
}

void CPDFDC::ShowText(const CFE& entry, double size, const CXForm& m, std::u16string_view text,
                      const std::vector<double>& advances) {
  if (text.empty()) return;
  BeginText(&entry, size);
  // The analysis pass writes nothing.
  if (m_suppress) return;
  std::string* out = CurrentStream();
  for (double v : m) AppendReal(*out, v + 0.0, 6), *out += ' ';  // no "-0"
  *out += "Tm\n";
  const std::vector<int> widths = ReaderWidths(entry, size, text);
  if (widths.empty())
    ShowGlyphs(entry, size, text, advances);
  else
    ShowRuns(entry, size, text, advances, widths);
}

const CFE& CPDFDC::SubsetOf(const CFE& entry, char16_t ch) {
  const CFE* holder = entry.kind == CFE::Outline ? entry.Holding(ch) : nullptr;
  return holder ? *holder : entry;
}

std::vector<int> CPDFDC::ReaderWidths(const CFE& entry, double size, std::u16string_view text) {
  std::vector<int> widths;
  if (!(size > 1e-9)) return widths;
  widths.reserve(text.size());
  for (char16_t ch : text) {
    const CFE& subset = SubsetOf(entry, ch);
    const std::optional<int> width = subset.pdfFont ? subset.pdfFont->GlyphWidth(ch) : std::nullopt;
    if (!width) return {};
    widths.push_back(*width);
  }
  return widths;
}

void CPDFDC::ShowGlyphs(const CFE& entry, double size, std::u16string_view text, const std::vector<double>& advances) {
  for (size_t i = 0; i < text.size(); ++i) {
    const CFE& subset = SubsetOf(entry, text[i]);
    SelectFontTf(&subset, size, false);
    std::string* out = CurrentStream();
    *out += '(';
    subset.AppendCode(*out, text[i]);
    *out += ")Tj ";
    AppendReal(*out, i < advances.size() ? advances[i] : 0, 1);
    *out += " 0 Td\n";
  }
}

void CPDFDC::ShowRuns(const CFE& entry, double size, std::u16string_view text, const std::vector<double>& advances,
                      const std::vector<int>& widths) {
  // Each adjustment puts the next glyph where the record's advances put it, measured from the
  // run's start, so that rounding does not add up along the run.
  double written = 0, wanted = 0;
  const CFE* font = nullptr;
  std::string* out = nullptr;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const CFE& subset = SubsetOf(entry, text[i]);
    if (&subset != font) {
      if (font) *out += inString ? ")]TJ\n" : "]TJ\n";
      SelectFontTf(&subset, size, false);
      font = &subset, out = CurrentStream(), inString = false;
      *out += '[';
    }
    if (!inString) *out += '(', inString = true;
    subset.AppendCode(*out, text[i]);
    if (i + 1 == text.size()) break;
    written += widths[i] * size / 1000;
    wanted += i < advances.size() ? advances[i] : 0;
    const double adjustment = std::round((written - wanted) * 10000 / size) / 10;
    if (adjustment == 0) continue;
    *out += ')', inString = false;
    AppendReal(*out, adjustment, 1);
    written -= adjustment * size / 1000;
  }
  *out += inString ? ")]TJ\n" : "]TJ\n";
}

void CPDFDC::DrawDecoration(const CFE* entry, double size, const CXForm& m, double width, bool strikeout) {
  CPdfFont::CDecorations lines;
  if (entry && entry->pdfFont) lines = entry->pdfFont->Decorations();
  const double position = (strikeout ? lines.strikeoutPosition : lines.underscorePosition) * size;
  const double thickness = (strikeout ? lines.strikeoutSize : lines.underscoreSize) * size;
  const double w = std::trunc(width);
  FillQuad({Apply(m, 0, position), Apply(m, w, position), Apply(m, w, position - thickness), Apply(m, 0, position - thickness)},
           State().textColor);
}

void CPDFDC::FillQuad(const std::array<CPdfPoint, 4>& p, uint32_t color) {
  EndText();
  Synchronise();
  SetFillColor(color);
  OutReals({p[0].x, p[0].y}, 2, " m\n");
  for (size_t i = 1; i < 4; ++i) OutReals({p[i].x, p[i].y}, 2, " l\n");
  Out("h\nf\n");
}

CPdfPoint CPDFDC::CurrentPosition() const {
  const CXForm m = LogicalToPageMatrix();
  const CPdfPoint p = m_ext.back().path.Current();
  const double det = m[0] * m[3] - m[1] * m[2];
  if (det == 0 || !std::isfinite(det)) return p;
  const double x = p.x - m[4], y = p.y - m[5];
  return {(x * m[3] - y * m[2]) / det, (y * m[0] - x * m[1]) / det};
}

void CPDFDC::SetCurrentPosition(double x, double y) { State().path.SetCurrent(LogicalToPage(x, y)); }

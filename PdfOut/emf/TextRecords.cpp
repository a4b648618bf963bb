#include "emf/TextRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "VLZtxx/TextHelpers.h"
#include "cff/OutlineFont.h"
#include "ZTChart/text/FontEnumerator.h"
#include "dc/PDFDC.h"
#include "emf/RecordFields.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"
#include "platform/gdi/OutlineFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsDoubleByte(uint32_t codePage) { return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950; }

// One character of `bytes` from `at`: a lead byte and its trail byte where the code page pairs
// them.
std::u16string OneCharacter(const std::string& bytes, size_t& at, uint32_t codePage) {
  CString wide;
  if (IsDoubleByte(codePage) && at + 1 < bytes.size()) {
    const std::string pair = bytes.substr(at, 2);
    if (MultiByteToWide(pair, codePage, wide) && wide.GetLength() == 1 && wide.GetString()[0] != 0xFFFD) {
      at += 2;
      return std::u16string(wide.GetString());
    }
  }
  MultiByteToWide(bytes.substr(at, 1), codePage, wide);
  ++at;
  return wide.IsEmpty() ? std::u16string(u"?") : std::u16string(wide.GetString());
}

// The run's EMRTEXT at `at` of the record body and its text and widths, wherever their offsets
// (counted from the record's start) put them.
CEmfText ReadRun(const std::vector<uint8_t>& body, size_t at, bool wide) {
  if (at > body.size()) throw CEmfDamaged();
  CByteReader in(body.data() + at, body.size() - at);
  CFields f(in);
  CEmfText run;
  run.refX = f.I32(), run.refY = f.I32();
  uint32_t count = f.U32(), offString = f.U32();
  run.options = f.U32();
  run.rect = f.Rect();
  uint32_t offDx = f.U32();
  if (run.options & CEmfText::GlyphIndex) count = offString = offDx = 0;
  if (count == 0) return run;
  const uint64_t unit = wide ? 2 : 1;
  if (offString < 8 || offString - 8 > body.size() || uint64_t(count) * unit > body.size() - (offString - 8))
    throw CEmfDamaged();
  // Sized once: a page holds a text record for every line of every box.
  const uint8_t* text = body.data() + offString - 8;
  if (wide) {
    run.text.resize(count);
    for (uint32_t i = 0; i < count; ++i) run.text[i] = char16_t(text[i * 2] | text[i * 2 + 1] << 8);
  } else {
    run.narrow.assign(reinterpret_cast<const char*>(text), count);
  }
  if (offDx == 0) return run;
  if (offDx < 8 || offDx - 8 > body.size() || uint64_t(count) * 4 > body.size() - (offDx - 8)) throw CEmfDamaged();
  const uint8_t* dx = body.data() + offDx - 8;
  run.widths.resize(count);
  for (uint32_t i = 0; i < count; ++i)
    run.widths[i] = int32_t(uint32_t(dx[i * 4]) | uint32_t(dx[i * 4 + 1]) << 8 | uint32_t(dx[i * 4 + 2]) << 16 |
                            uint32_t(dx[i * 4 + 3]) << 24);
  return run;
}

// The faces a document's texts are drawn in are few; what each use makes of a face is made once.
template <class Made>
Made& PerFace(const LOGFONTW& font) {
  thread_local std::map<std::tuple<std::u16string, LONG, bool>, std::unique_ptr<Made>> made;
  if (made.size() >= 32) made.clear();
  auto& one = made[{std::u16string(FixedTextView(font.lfFaceName)), font.lfWeight, font.lfItalic != 0}];
  if (!one) one = std::make_unique<Made>(font);
  return *one;
}

using CInkBox = std::array<double, 4>;  // left, bottom, right, top

// The boxes of a face's glyph outlines in font units, as a program built from the outlines draws
// them; a glyph without contours has an empty box (left above right).
class CFaceInk {
public:
  explicit CFaceInk(const LOGFONTW& font) : m_face(font) {
    COutlineMetrics metrics;
    if (m_face.GetOutlineTextMetrics(metrics)) m_emSquare = metrics.emSquare;
  }
  // The face's em, 0 when its metrics cannot be read.
  uint32_t EmSquare() const { return m_emSquare; }
  const CInkBox& Glyph(char16_t ch) {
    const auto [known, added] = m_boxes.try_emplace(ch, CInkBox{1, 1, 0, 0});
    if (added) known->second = Measure(ch);
    return known->second;
  }

private:
  CInkBox Measure(char16_t ch) const {
    CInkBox box{1, 1, 0, 0};
    const auto take = [&](const CFPoint& p) {
      if (box[0] > box[2]) box = {p.x, p.y, p.x, p.y};
      box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x), std::max(box[3], p.y)};
    };
    CSmbl glyph(ch);
    const std::vector<uint8_t> outline = m_face.GetGlyphOutline(ch);
    glyph.AddContours(outline.data(), outline.size());
    for (const auto& contour : glyph.Contours()) {
      const auto* curves = dynamic_cast<const CBzCntr*>(contour.get());
      if (!curves) continue;
      take(curves->Start());
      for (const CSpline& segment : curves->Segments())
        for (int i = 0; i < 3; ++i) take(segment.Points()[i]);
    }
    return box;
  }

  const COutlineFace m_face;
  uint32_t m_emSquare = 0;
  std::unordered_map<char16_t, CInkBox> m_boxes;
};

// A face that has every character of the text: the given one, else the one fontconfig proposes
// for the first character the face lacks.
std::u16string FaceCovering(const LOGFONTW& font, const std::u16string& text) {
  bool wide = false;
  for (char16_t c : text) wide |= c >= 128;
  if (!wide) return std::u16string(FixedTextView(font.lfFaceName));
  const COutlineFace* face = &PerFace<COutlineFace>(font);
  for (char16_t c : text) {
    if (c < 32 || face->HasGlyph(c)) continue;
    const std::u16string family = COutlineFace::FamilyFor(c, font);
    if (!family.empty()) return family;
    break;
  }
  return std::u16string(FixedTextView(font.lfFaceName));
}

// Without widths in the record, each character advances by its glyph's width in the face.
std::vector<double> FaceAdvances(const LOGFONTW& font, const std::u16string& text, double size) {
  const COutlineFace face(font);
  COutlineMetrics metrics;
  std::vector<double> advances(text.size(), 0.0);
  if (!face.GetOutlineTextMetrics(metrics) || metrics.emSquare == 0) return advances;
  for (size_t i = 0; i < text.size(); ++i) {
    CGlyphWidths w;
    if (face.GetCharABCWidths(text[i], w)) advances[i] = (double(w.a) + w.b + w.c) * size / metrics.emSquare;
  }
  return advances;
}

}  // namespace

void CEmfText::WidenNarrow(uint32_t cp) {
  std::u16string wide;
  std::vector<int32_t> merged;
  for (size_t at = 0; at < narrow.size();) {
    const size_t from = at;
    const std::u16string ch = OneCharacter(narrow, at, cp);
    int32_t width = 0;
    for (size_t i = from; i < at && i < widths.size(); ++i) width += widths[i];
    for (size_t k = 0; k < ch.size(); ++k) wide.push_back(ch[k]), merged.push_back(k == 0 ? width : 0);
  }
  text = std::move(wide);
  if (!widths.empty()) widths = std::move(merged);
  narrow.clear();
}

void CEmfText::Analyse(CPDFDC& dc) {
  m_analysed = true;
  const CFontObject* font = dc.State().font;
  if (!text.empty() || !narrow.empty()) {
    charSet = font ? font->font.lfCharSet : 0;
    codePage = nsAW::GetCodePage(charSet, nullptr);
    if (codePage == 0) codePage = GetAnsiCodePage();
  }
  if (!narrow.empty()) WidenNarrow(codePage);
  if (font) {
    face = std::u16string(FixedTextView(font->font.lfFaceName));
    std::u16string found = face;
    BYTE foundSet = charSet;
    UINT foundPage = codePage;
    if (!text.empty() && nsFE::FindFontByCodePages(nsAW::GetCodePages(text.c_str()), found, foundSet, foundPage))
      face = found, charSet = foundSet, codePage = foundPage;
    LOGFONTW chosen = font->font;
    SetFixedText(chosen.lfFaceName, face);
    face = FaceCovering(chosen, text);
  }
  plainText = dc.Options().fontEmbedding == 0;
  for (char16_t c : text) plainText &= c < 128;
  if (!text.empty()) {
    std::u16string copy = text;
    std::vector<LONG> values(widths.begin(), widths.end());
    if (nsAW::GetTextOut(copy.data(), values.empty() ? nullptr : values.data())) {
      text = copy;
      widths.assign(values.begin(), values.end());
    }
  }
}

bool CEmfText::Draw(CPDFDC& dc) {
  if (!dc.State().font) dc.SelectObject(0x80000000u | 13);  // SYSTEM_FONT
  CFontObject* font = dc.State().font;
  if (!font) return false;
  // The font draws the run with the run's face, character set and coding, then gets its own back.
  const LOGFONTW own = font->font;
  const bool ownPlain = font->plainText;
  const uint32_t ownPage = font->codePage;
  if (!face.empty()) SetFixedText(font->font.lfFaceName, face);
  font->font.lfCharSet = charSet;
  font->plainText = plainText;
  font->codePage = codePage ? codePage : 1252;
  if (dc.IsAnalysis()) {
    if (!text.empty()) dc.Fonts().AddText(*font, text);
    if (!text.empty() || (HasRect() && (options & Opaque))) {
      const std::optional<std::array<double, 4>> ink = InkOnPage(dc, *font);
      dc.NoteDrawn(ink ? &*ink : nullptr);
    }
  } else {
    DrawOutput(dc, *font);
  }
  font->font = own, font->plainText = ownPlain, font->codePage = ownPage;
  return true;
}

CEmfText::CPlacement CEmfText::Place(CPDFDC& dc, const CFontObject& font) const {
  const CExtState& s = dc.State();
  CPlacement p;
  p.at = s.textAlign & 1 ? dc.CurrentPosition() : CPdfPoint{double(refX), double(refY)};
  p.size = std::abs(double(font.font.lfHeight));
  const double angle = font.font.lfEscapement * kPi / 1800;
  const double flip = s.YDown() ? -1 : 1;
  p.advances = widths.empty() ? FaceAdvances(font.font, text, p.size) : std::vector<double>(widths.begin(), widths.end());
  for (double a : p.advances) p.total += a;
  p.centre = (s.textAlign & 6) == 6, p.right = !p.centre && (s.textAlign & 2);
  const double ox = p.centre ? -p.total / 2 : p.right ? -p.total : 0;
  const uint32_t vertical = s.textAlign & 24;
  const double oy = vertical == 24 ? 0 : vertical == 8 ? font.descent : -double(font.ascent);
  p.cos = std::cos(angle), p.sin = std::sin(angle);
  p.m = {p.cos, flip * p.sin, -p.sin, flip * p.cos, p.at.x, p.at.y};
  p.m[4] += p.m[0] * ox + p.m[2] * oy;
  p.m[5] += p.m[1] * ox + p.m[3] * oy;
  p.flip = flip;
  return p;
}

std::optional<std::array<double, 4>> CEmfText::InkOnPage(CPDFDC& dc, const CFontObject& font) const {
  // Only glyphs drawn from the face's own outlines are known; a named font is the reader's, and
  // a background, a decoration or a moving current position draws beyond the glyphs.
  const CExtState& s = dc.State();
  if (plainText || text.empty() || (s.textAlign & 1) || s.bkMode == 2 || (HasRect() && (options & Opaque)) ||
      font.font.lfUnderline || font.font.lfStrikeOut)
    return std::nullopt;
  CFaceInk& face = PerFace<CFaceInk>(font.font);
  if (face.EmSquare() == 0) return std::nullopt;
  const CPlacement p = Place(dc, font);
  const double scale = p.size / face.EmSquare();
  std::array<double, 4> ink{1, 1, 0, 0};
  double pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const CInkBox& box = face.Glyph(text[i]);
    if (box[0] <= box[2])
      for (const auto& [x, y] : {std::pair{box[0], box[1]}, {box[2], box[1]}, {box[2], box[3]}, {box[0], box[3]}}) {
        const double tx = pen + x * scale, ty = y * scale;
        const CPdfPoint q = dc.LogicalToPage(tx * p.m[0] + ty * p.m[2] + p.m[4], tx * p.m[1] + ty * p.m[3] + p.m[5]);
        if (ink[0] > ink[2]) ink = {q.x, q.y, q.x, q.y};
        ink = {std::min(ink[0], q.x), std::min(ink[1], q.y), std::max(ink[2], q.x), std::max(ink[3], q.y)};
      }
    pen += i < p.advances.size() ? p.advances[i] : 0;
  }
  if (ink[0] > ink[2]) return std::nullopt;
  return ink;
}

void CEmfText::DrawOutput(CPDFDC& dc, CFontObject& font) {
  const CExtState& s = dc.State();
  bool clipped = false, filled = false;
  if (HasRect()) {
    const double l = rect[0], t = rect[1], r = rect[2], b = rect[3];
    const std::array<CPdfPoint, 4> corners{CPdfPoint{l, t}, CPdfPoint{r, t}, CPdfPoint{r, b}, CPdfPoint{l, b}};
    if (options & Clipped) {
      dc.Synchronise();
      dc.PushState();
      dc.OutReals({std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)}, 2, " re W n\n");
      clipped = true;
    }
    if (options & Opaque) dc.FillQuad(corners, s.bkColor), filled = true;
  }
  if (!text.empty()) {
    const CPlacement p = Place(dc, font);
    const CXForm& m = p.m;
    const double total = p.total;
    auto point = [&](double x, double y) { return CPdfPoint{x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]}; };
    if (!filled && s.bkMode == 2)
      dc.FillQuad({point(0, font.ascent), point(total, font.ascent), point(total, -font.descent), point(0, -font.descent)},
                  s.bkColor);
    if (s.dirty || dc.RegionClipping()) dc.EndText();
    dc.Synchronise();
    dc.SetTextColors();
    CFE* entry = dc.Fonts().FindFont(font, true);
    if (!entry) {
      dc.Fonts().AddText(font, text);
      dc.Fonts().CreateFonts();
      entry = dc.Fonts().FindFont(font, true);
    }
    if (entry) dc.ShowText(*entry, p.size, m, text, p.advances);
    if (font.font.lfUnderline) dc.DrawDecoration(entry, p.size, m, total, false);
    if (font.font.lfStrikeOut) dc.DrawDecoration(entry, p.size, m, total, true);
    if (s.textAlign & 1) {
      const double sign = p.centre ? 0 : p.right ? -1 : 1;
      dc.SetCurrentPosition(p.at.x + p.cos * total * sign, p.at.y + p.flip * p.sin * total * sign);
    }
  }
  if (clipped) dc.PopState();
}

bool CEmfExtTextOutRecord::Play(CPDFDC& dc, const CEmfRecord*) {
  // Text that becomes part of a path cannot be written as text: the page is drawn as a raster.
  if (dc.State().path.IsOpen()) {
    dc.MarkWholeRaster();
    return true;
  }
  if (dc.IsAnalysis())
    for (CEmfText& run : m_runs) run.Analyse(dc);
  for (CEmfText& run : m_runs)
    if (!run.Draw(dc)) return false;
  return true;
}

std::unique_ptr<CEmfRecord> CreateTextRecord(uint32_t type, CFields& in) {
  const bool wide = type == emr::EXTTEXTOUTW || type == emr::POLYTEXTOUTW;
  if (type == emr::EXTTEXTOUTA || type == emr::EXTTEXTOUTW) {
    const std::vector<uint8_t> body = in.Rest();
    // Moved in: a list made from braces would copy the run's text and widths.
    std::vector<CEmfText> runs;
    runs.push_back(ReadRun(body, 28, wide));
    return std::make_unique<CEmfExtTextOutRecord>(type, std::move(runs));
  }
  if (type != emr::POLYTEXTOUTA && type != emr::POLYTEXTOUTW) return nullptr;
  const std::vector<uint8_t> body = in.Rest();
  CByteReader head(body);
  CFields f(head);
  f.Skip(28);
  const uint32_t count = f.U32();
  f.Need(count, 40);
  std::vector<CEmfText> runs;
  runs.reserve(count);
  for (uint32_t i = 0; i < count; ++i) runs.push_back(ReadRun(body, 32 + size_t(i) * 40, wide));
  return std::make_unique<CEmfExtTextOutRecord>(type, std::move(runs));
}

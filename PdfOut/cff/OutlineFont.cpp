#include "cff/OutlineFont.h"

#include <cmath>
#include <cstdio>

#include "pdf/GlyphNames.h"
#include "platform/gdi/OutlineFace.h"

namespace {

uint32_t U32At(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16At(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
int32_t FixedAt(const uint8_t* p) { return int32_t(U32At(p)); }

CFPoint ToPoint(int64_t x, int64_t y) { return {double(x) / 65536.0, double(y) / 65536.0}; }

CFPoint Lerp(CFPoint a, CFPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Where the charstring stands after a point: the point rounded half up. Each delta is taken from
// there, so that rounding does not add up along a contour.
CFPoint Rounded(CFPoint p) { return {std::floor(p.x + 0.5), std::floor(p.y + 0.5)}; }

}  // namespace

void CSpline::WriteCharString(CCharString& out, CFPoint& current) const {
  for (const CFPoint& p : m_points) {
    const CFPoint reached = Rounded(p);
    out.PushPoint(reached.x - current.x, reached.y - current.y);
    current = reached;
  }
  out.PushOperator(8);  // rrcurveto
}

CBzCntr::CBzCntr(const uint8_t* bytes, size_t size) {
  const int64_t startX = FixedAt(bytes + 8), startY = FixedAt(bytes + 12);
  m_start = ToPoint(startX, startY);
  CFPoint s = m_start;
  size_t at = 16;
  while (size - at >= 4) {
    const uint16_t kind = U16At(bytes + at), count = U16At(bytes + at + 2);
    at += 4;
    if (count == 0 || size_t(count) * 8 > size - at) break;
    std::vector<int64_t> raw(size_t(count) * 2);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = FixedAt(bytes + at + i * 4);
    at += size_t(count) * 8;
    auto point = [&](size_t i) { return ToPoint(raw[i * 2], raw[i * 2 + 1]); };
    if (kind == TT_PRIM_LINE) {
      for (size_t i = 0; i < count; ++i) AddLine(s, point(i)), s = point(i);
    } else if (kind == TT_PRIM_QSPLINE) {
      for (size_t i = 0; i < count;) {
        const CFPoint c = point(i);
        CFPoint e;
        if (i + 1 == size_t(count) - 1) {
          e = point(i + 1), i += 2;
        } else if (i + 1 < size_t(count) - 1) {
          e = ToPoint((raw[i * 2] + raw[i * 2 + 2]) / 2, (raw[i * 2 + 1] + raw[i * 2 + 3]) / 2), i += 1;
        } else {
          e = m_start, i += 1;
        }
        m_segments.emplace_back(Lerp(s, c, 2.0 / 3), Lerp(c, e, 1.0 / 3), e);
        s = e;
      }
    } else if (kind == TT_PRIM_CSPLINE) {
      // Faces with cubic outlines: each three points are one segment.
      for (size_t i = 0; i + 2 < count; i += 3) m_segments.emplace_back(point(i), point(i + 1), point(i + 2)), s = point(i + 2);
    } else {
      s = point(size_t(count) - 1);
    }
  }
  if (!m_segments.empty() && !(m_segments.back().End() == m_start)) AddLine(m_segments.back().End(), m_start);
}

void CBzCntr::WriteCharString(CCharString& out, CFPoint& current, bool& first) const {
  if (m_segments.empty()) return;
  const CFPoint reached = Rounded(m_start);
  if (first)
    out.PushPoint(reached.x, reached.y), first = false;
  else
    out.PushPoint(reached.x - current.x, reached.y - current.y);
  out.PushOperator(21);  // rmoveto
  current = reached;
  for (const CSpline& segment : m_segments) segment.WriteCharString(out, current);
}

void CSmbl::AddContours(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (size - at >= 16 && U32At(bytes + at + 4) == TT_POLYGON_TYPE) {
    const uint32_t length = U32At(bytes + at);
    if (length < 16 || length > size - at) break;
    m_contours.push_back(std::make_unique<CBzCntr>(bytes + at, length));
    at += length;
  }
}

void CSmbl::BuildCharString(CCharString& out) const {
  if (!m_contours.empty()) {
    out.PushInt(int64_t(a) + b + c);
    CFPoint current;
    bool first = true;
    for (const auto& contour : m_contours) contour->WriteCharString(out, current, first);
  }
  out.PushOperator(14);  // endchar
}

std::string CSmbl::GetName(bool slash) const { return (slash ? "/" : "") + GetGlyphName(m_char); }

CBF::CBF(CFE* entry, CPDFDC* dc) : m_entry(entry), m_dc(dc) {}

bool CBF::MakeEmLogFont(LOGFONTW& out) const {
  out = m_font;
  out.lfHeight = -emSquare;
  if (m_font.lfWidth != 0)
    out.lfWidth = m_font.lfHeight == 0 ? 0 : int32_t(std::abs(double(m_font.lfWidth) * -emSquare / m_font.lfHeight));
  return true;
}

double CBF::RightEdge() const { return boxRight + (m_font.lfItalic ? (boxTop - boxBottom) * slant : 0.0); }

std::string CBF::GetFontBBoxText(bool scaled) const {
  const double s = scaled ? 1000.0 / emSquare : 1.0;
  char text[128];
  std::snprintf(text, sizeof text, "/FontBBox[%.0f %.0f %.0f %.0f]", boxLeft * s, boxBottom * s, RightEdge() * s, boxTop * s);
  return text;
}

void CBF::GetFontBBox(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
  left = boxLeft, top = boxTop, bottom = boxBottom;
  right = int32_t(RightEdge());
}

CSmbl& CBF::GetGlyph(char16_t ch) {
  for (const auto& glyph : m_glyphs)
    if (glyph->Char() == ch) return *glyph;
  auto glyph = std::make_unique<CSmbl>(ch);
  GetGlyphABC(*glyph);
  const std::vector<uint8_t> outline = GetGlyphOutline(ch);
  glyph->AddContours(outline.data(), outline.size());
  m_glyphs.push_back(std::move(glyph));
  return *m_glyphs.back();
}

std::vector<std::string> CBF::GetGlyphNames() const {
  std::vector<std::string> names;
  for (const auto& glyph : m_glyphs) names.push_back(glyph->GetName(true));
  return names;
}

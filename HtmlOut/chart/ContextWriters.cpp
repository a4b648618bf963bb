// Lines, outlines, texts and pictures of a chart page as SVG elements.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CBackground.h"
#include "chart/CHtmlChartContext.h"
#include "chart/TextLines.h"

namespace {

CString Stroke(COLORREF colour, double weight) {
  return u"stroke='" + ColorToHtml(colour) + FormatText("' stroke-width='%d'", std::max(1, ToVmlUnits(weight)));
}

CDRect Moved(CDRect rect, double dx, double dy) {
  rect.OffsetRect(dx, dy);
  return rect;
}

CString ProfileHandlers(int32_t profile) {
  if (profile == -1) return {};
  return FormatText(" onmouseenter='ShowHSProfile(%d, true);' onmouseleave='ShowHSProfile(%d, false);'", profile, profile);
}

// The escaped characters from..from + length of the runs' text, each run's part in a tspan of
// its own style; a line not found in the runs (from < 0) is the fallback text as it is.
CString RunsMarkup(const std::vector<CStyledRun>& runs, int from, const CString& fallback, int length, bool colours) {
  CString markup;
  if (from < 0) {
    markup = fallback;
    EscapeHtml(markup, false);
    return markup;
  }
  int start = 0;
  for (const CStyledRun& run : runs) {
    const int end = start + run.text.GetLength();
    const int a = std::max(start, from), b = std::min(end, from + length);
    if (a < b) {
      CString part = run.text.Mid(a - start, b - a);
      EscapeHtml(part, false);
      CString css = run.css;
      if (colours && run.colour) css += (css.IsEmpty() ? u"fill:" : u"; fill:") + ColorToHtml(*run.colour);
      markup += css.IsEmpty() ? part : u"<tspan style='" + css + u"'>" + part + u"</tspan>";
    }
    start = end;
  }
  return markup;
}

}  // namespace

void CHtmlChartContext::WriteLine(CString& out, const CDPoint& from, const CDPoint& to, int32_t penStyle, double weight,
                                  COLORREF colour, bool startArrow, bool endArrow) {
  out.Empty();
  if (penStyle == LINE_NONE) return;
  CString indent, attributes;
  GetElementPrefix(indent, attributes, false, false);
  CString markers;
  if (startArrow || endArrow) {
    CString& id = m_markerIds[colour];
    if (id.IsEmpty()) {
      id = NewDefinitionId("arrow");
      m_markers += u"<marker id='" + id +
                   u"' viewBox='0 0 10 10' refX='9' refY='5' markerWidth='4' markerHeight='4' "
                   u"orient='auto-start-reverse'><path d='M 0 0 L 10 5 L 0 10 Z' fill='" +
                   ColorToHtml(colour) + u"'/></marker>\n";
    }
    if (startArrow) markers += u" marker-start='url(#" + id + u")'";
    if (endArrow) markers += u" marker-end='url(#" + id + u")'";
  }
  const CString dash = DashStyleAttr(penStyle, weight);
  const CVmlPoint a = ToVmlPoint(from), b = ToVmlPoint(to);
  out = indent + FormatText("<line x1='%d' y1='%d' x2='%d' y2='%d' ", a.x, a.y, b.x, b.y) + Stroke(colour, weight) +
        (dash.IsEmpty() ? CString() : u" " + dash) + markers + attributes + u"/>\n";
}

void CHtmlChartContext::WritePolyline(CString& out, const CDPoint* points, int count, int32_t penStyle, double weight,
                                      COLORREF stroke, COLORREF fill) const {
  out.Empty();
  if (penStyle == LINE_NONE || !points || count < 1) return;
  CString indent, attributes;
  GetElementPrefix(indent, attributes, false, false);
  CString list;
  for (int i = 0; i < count; ++i) {
    const CVmlPoint p = ToVmlPoint(points[i]);
    list += FormatText("%d %d ", p.x, p.y);
  }
  list.TrimRight();
  out = indent + u"<polyline " + Stroke(stroke, weight) + u" fill='" + ColorToHtml(fill) + u"' points='" + list +
        u"'/>\n";
}

void CHtmlChartContext::WriteDirectionTriangle(CString& out, const CDRect& r, int direction, COLORREF fill) const {
  CString indent, attributes;
  GetElementPrefix(indent, attributes, false, false);
  const CDPoint c = r.CenterPoint();
  CDPoint p[3];
  switch (direction) {
    case 1: p[0] = r.TopLeft(), p[1] = {r.right, c.y}, p[2] = {r.left, r.bottom}; break;
    case 2: p[0] = {r.left, c.y}, p[1] = {r.right, r.top}, p[2] = r.BottomRight(); break;
    case 3: p[0] = {r.left, r.bottom}, p[1] = {c.x, r.top}, p[2] = r.BottomRight(); break;
    default: p[0] = r.TopLeft(), p[1] = {r.right, r.top}, p[2] = {c.x, r.bottom}; break;
  }
  CString d;
  for (int i = 0; i < 3; ++i) {
    const CVmlPoint v = ToVmlPoint(p[i]);
    d += FormatText("%c %d %d ", i == 0 ? 'M' : 'L', v.x, v.y);
  }
  out = indent + u"<path d='" + d + u"Z' fill='" + ColorToHtml(fill) + u"'/>\n";
}

void CHtmlChartContext::WriteOutline(CString& out, EBoxShape shape, const CDRect& rect, const CString& indent,
                                     COLORREF colour, double weight, const CString& attributes,
                                     const CString& strokeAttributes, double dx, double dy) const {
  out = indent + u"<path d='" + ShapePath(shape, Moved(rect, dx, dy)) + u"' fill='none' " + Stroke(colour, weight) +
        (strokeAttributes.IsEmpty() ? CString() : u" " + strokeAttributes) + attributes + u"/>\n";
}

void CHtmlChartContext::WriteInnerFigure(CString& out, EBoxShape shape, const CDRect& rect, const CString& indent,
                                         COLORREF colour, double weight, const CString& strokeAttributes, double dx,
                                         double dy) const {
  out.Empty();
  if (!IsFramedShape(shape)) return;
  CDRect r = Moved(rect, dx, dy);
  r.DeflateRect(weight / 2, weight / 2);
  const double half = weight / 2;
  const CString tail = u" fill='none' " + Stroke(colour, weight) +
                       (strokeAttributes.IsEmpty() ? CString() : u" " + strokeAttributes) + u"/>\n";
  const auto points = [this](std::initializer_list<CDPoint> list) {
    CString text;
    for (const CDPoint& p : list) {
      const CVmlPoint v = ToVmlPoint(p);
      text += FormatText("%d %d ", v.x, v.y);
    }
    text.TrimRight();
    return text;
  };
  const auto ellipse = [this](const CDRect& e) {
    const CVmlPoint c = ToVmlPoint(e.CenterPoint());
    return FormatText("<ellipse cx='%d' cy='%d' rx='%d' ry='%d'", c.x, c.y, ToVmlUnits(e.Width() / 2),
                      ToVmlUnits(e.Height() / 2));
  };
  switch (int(shape)) {
    case SHAPE_TRIANGLE_IN_RECTANGLE:
      out = indent + u"<polyline points='" +
            points({{r.left, r.bottom}, {r.CenterPoint().x, r.top + half}, {r.right, r.bottom}}) + u"'" + tail;
      break;
    case SHAPE_INV_TRIANGLE_IN_RECTANGLE:
      out = indent + u"<polyline points='" +
            points({{r.left, r.top}, {r.CenterPoint().x, r.bottom - half}, {r.right, r.top}}) + u"'" + tail;
      break;
    case SHAPE_CIRCLE_IN_RECTANGLE: {
      CDRect e = r;
      e.DeflateRect(half, half);
      out = indent + ellipse(e) + tail;
      break;
    }
    default: {  // the circle inside the triangle
      const double w = r.Width(), h = r.Height();
      const float root3 = std::sqrt(3.0f);
      CDRect e = r;
      e.DeflateRect(w / 2 * (1 - 1 / double(root3)), h / 6);
      e.OffsetRect(0, h / 6);
      e.DeflateRect(half, half);
      out = indent + ellipse(e) + tail;
    }
  }
}

void CHtmlChartContext::WriteLabel(CString& out, const CString& text, const CDRect& rect, const CTextStyle* style,
                                   const CShadowStyle* shadow, bool withoutAttributes, int32_t profile,
                                   const CString& elementId) {
  WriteLabel(out, std::vector<CStyledRun>{{text, {}, std::nullopt}}, rect, style, shadow, withoutAttributes, profile,
             elementId);
}

void CHtmlChartContext::WriteLabel(CString& out, const std::vector<CStyledRun>& runs, const CDRect& rect,
                                   const CTextStyle* style, const CShadowStyle* shadow, bool withoutAttributes,
                                   int32_t profile, const CString& elementId) {
  out.Empty();
  std::vector<CStyledRun> pieces = runs;
  CString text;
  for (CStyledRun& run : pieces) {
    run.text.Replace(u"\r\n", u"\n");
    run.text.Replace(u"\r", u"\n");
    text += run.text;
  }
  if (!style || text.IsEmpty()) return;
  const CString& lines = text;
  CString indent, attributes, link;
  GetElementPrefix(indent, attributes, false, !elementId.IsEmpty());
  CString id = elementId;
  EscapeHtml(id, false);
  attributes += ProfileHandlers(profile) + (id.IsEmpty() ? CString() : u" id='" + id + u"'");
  if (withoutAttributes) {
    attributes.Empty();
  } else {
    link = LinkHref(text);
    if (!link.IsEmpty()) attributes.Empty();
  }
  const bool wrap = (style->members & CTextStyle::M_WORD_WRAP) && style->wordWrap;
  const std::vector<CLaidLine> laid = LayTextOut(lines, *style, rect, wrap);
  if (laid.empty()) return;
  const LOGFONTW& font = style->font;
  CString css = FontFamilyCss(font.lfFaceName) + FormatText("; font-size:%.2fpx; ", laid.front().emSize * 200) +
                FontWeightCss(font.lfWeight > 0 ? font.lfWeight : 400) + u"; white-space:pre";
  if (font.lfItalic) css += u"; " + FontStyleCss(font);
  if (font.lfUnderline || font.lfStrikeOut) css += u"; " + TextDecorationCss(font);
  // Shadow copies take the shadow's colour in every run.
  const auto textElement = [&](COLORREF colour, double dx, double dy, bool runColours = false) {
    CString element = indent + u"<text style='" + css + u"' fill='" + ColorToHtml(colour) + u"'" + attributes + u">";
    int cursor = 0;
    for (const CLaidLine& line : laid) {
      const int from = lines.Find(line.text, cursor);
      if (from >= 0) cursor = from + line.text.GetLength();
      const CVmlPoint at = ToVmlPoint({line.origin.x + dx, line.origin.y + dy});
      element += FormatText("<tspan x='%d' y='%d'>", at.x, at.y) +
                 RunsMarkup(pieces, from, from < 0 ? line.text : CString(), line.text.GetLength(), runColours) +
                 u"</tspan>";
    }
    return element + u"</text>\n";
  };
  CString copies;
  if (shadow && shadow->style != SHADOW_NONE && !m_optimizedOutput) {
    const CDPoint s = ShadowOffset(*shadow);
    const double q = std::max(std::abs(s.x), std::abs(s.y)) / 0.005;
    const int n = std::abs(int(q + 0.5));
    const double sx = n ? s.x / n : 0.0, sy = n ? s.y / n : 0.0;
    const COLORREF first = shadow->shadowColor, second = shadow->hiliteColor;
    switch (shadow->style) {
      case SHADOW_CONTINUOUS_DROP:
        for (int i = 1; i < n; ++i) copies += textElement(first, i * sx, i * sy);
        if (q - n != 0.0) copies += textElement(first, s.x, s.y);
        break;
      case SHADOW_RAISED:
      case SHADOW_SUNKEN:
        if (n > 1) {
          const COLORREF one = shadow->style == SHADOW_RAISED ? first : second;
          const COLORREF other = shadow->style == SHADOW_RAISED ? second : first;
          for (int i = 1; i < n; ++i) copies += textElement(one, i * sx, i * sy);
          for (int i = 1; i < n; ++i) copies += textElement(other, -i * sx, -i * sy);
        }
        break;
      default: copies += textElement(first, s.x, s.y);
    }
  }
  out = copies + textElement(style->color, 0, 0, true);
  if (!link.IsEmpty()) {
    const bool web = text.Left(7).CompareNoCase(u"http://") == 0 || text.Left(8).CompareNoCase(u"https://") == 0;
    out = indent + u"<a " + link + (web ? u" target='_blank'" : u"") + u">\n" + out + indent + u"</a>\n";
  }
}

void CHtmlChartContext::WriteImage(CString& out, const CString& source, const CDRect& picture, const CDRect& visible,
                                   int32_t profile, const CString& elementId) const {
  CString indent, attributes;
  GetElementPrefix(indent, attributes, false, !elementId.IsEmpty());
  CString id = elementId, href = source;
  EscapeHtml(id, false);
  EscapeHtml(href, false);
  attributes += ProfileHandlers(profile) + (id.IsEmpty() ? CString() : u" id='" + id + u"'");
  const CString image = u"<image href='" + href + u"' " + RectAttributes(picture) + u" preserveAspectRatio='none'";
  const bool inside = visible.left <= picture.left && visible.top <= picture.top && picture.right <= visible.right &&
                      picture.bottom <= visible.bottom;
  if (inside) {
    out = indent + image + attributes + u"/>\n";
    return;
  }
  // A nested drawing clips what lies outside the visible part.
  CDRect shown(std::max(visible.left, picture.left), std::max(visible.top, picture.top),
               std::min(visible.right, picture.right), std::min(visible.bottom, picture.bottom));
  if (shown.IsRectEmpty()) shown = CDRect(shown.left, shown.top, shown.left, shown.top);
  const CVmlPoint tl = ToVmlPoint(shown.TopLeft());
  const CString view = FormatText(" viewBox='%d %d %d %d'", tl.x, tl.y, ToVmlUnits(shown.Width()), ToVmlUnits(shown.Height()));
  out = indent + u"<svg " + RectAttributes(shown) + view + attributes + u">" + image + u"/></svg>\n";
}

void CHtmlChartContext::WriteConnectorSegment(CString& out, const CDPoint& from, const CDPoint& to,
                                              const CLineStyle* line, const CShadowStyle* shadow) {
  out.Empty();
  if (!line || !m_chart) return;
  const bool startArrow = line->startArrow.arrowKind != 0, endArrow = line->endArrow.arrowKind != 0;
  const double weight = line->width;
  CDPoint start = from;
  if (!startArrow && from.y == to.y) start.x += from.x < to.x ? -weight / 2 : weight / 2;
  if (!startArrow && from.x == to.x) start.y += from.y < to.y ? -weight / 2 : weight / 2;
  const int type = shadow ? int(shadow->style) : SHADOW_NONE;
  const bool shadows = type != SHADOW_NONE && !m_optimizedOutput;
  CDPoint s;
  int k = 0;
  if (shadows) {
    s = ShadowOffset(*shadow);
    const double m = std::max(std::abs(s.x), std::abs(s.y));
    const int u = int(m * 200 + 0.5);
    k = u > 1 && weight > 0 ? int(m / weight + 0.5) : u;
  }
  CString piece;
  const auto copy = [&](COLORREF colour, double dx, double dy) {
    WriteLine(piece, {start.x + dx, start.y + dy}, {to.x + dx, to.y + dy}, line->style, weight, colour, startArrow,
              endArrow);
    out += piece;
  };
  if (shadows) {
    const bool sunken = type == SHADOW_SUNKEN;
    const COLORREF first = sunken ? shadow->hiliteColor : shadow->shadowColor;
    const COLORREF second = sunken ? shadow->shadowColor : shadow->hiliteColor;
    if (type == SHADOW_DROP) {
      copy(first, s.x, s.y);
    } else if (type == SHADOW_CONTINUOUS_DROP || type == SHADOW_RAISED || sunken) {
      for (int i = 1; i <= k; ++i) copy(first, i * s.x / k, i * s.y / k);
      if (type != SHADOW_CONTINUOUS_DROP)
        for (int i = 1; i <= k; ++i) copy(second, -i * s.x / k, -i * s.y / k);
    }
  }
  copy(line->color == 0xFF000000 ? 0 : line->color, 0, 0);
}

bool CHtmlChartContext::PageBackgroundCss(const CBackground& background, CString& css) {
  css.Empty();
  switch (background.style & 0x3F) {
    case CBackground::STYLE_SIMPLE: css = u"background: " + ColorToHtml(ResolveAutoColour(background.color)) + u";"; break;
    case CBackground::STYLE_GRADIENT: {
      const int s = background.gradStyle & 0x7F00;
      if (s != 0x000 && s != 0x100) break;
      const auto [a, b] = GradientColours(background);
      css = CString(u"background: linear-gradient(") + (s == 0x000 ? u"to bottom, " : u"to right, ") + ColorToHtml(a) +
            u", " + ColorToHtml(b) + u");";
      break;
    }
    case CBackground::STYLE_TEXTURE: {
      CString name;
      // Picture names are safe file names: nothing in them can end the quoted address.
      if (FillImageFile(background, name)) css = u"background: url(\"" + name + u"\") repeat;";
      break;
    }
    case CBackground::STYLE_PICTURE: return false;
    default: break;
  }
  return true;
}

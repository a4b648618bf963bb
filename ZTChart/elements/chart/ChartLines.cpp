// The chart's one way of drawing a straight line with its shadow and arrows, in GDI+ or, where a
// metafile must keep true dashes and arrowheads, in GDI.
#include <algorithm>
#include <cmath>
#include <vector>

#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "platform/gdi/AdjustableArrowCap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"

using Gdiplus::PointF;

namespace {

constexpr double kEps = 1e-6;
constexpr Gdiplus::ARGB kDimmedGrey = 0xFFD3D3D3;
constexpr BYTE kDimmedAlpha = 0x20;

bool IsDashedOrDotted(ELineStyle s) { return s == LINE_DASHED || s == LINE_DOTTED; }
bool HasArrows(const CLineStyle& s) { return s.startArrow.arrowKind != 0 || s.endArrow.arrowKind != 0; }
bool IsExtruded(EShadowStyle s) { return s == SHADOW_CONTINUOUS_DROP || s == SHADOW_RAISED || s == SHADOW_SUNKEN; }

Gdiplus::Color Opaque(COLORREF c) { return Gdiplus::Color(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The colour of a pass: 0 and 1 the shadow's two colours, 2 the line.
Gdiplus::Color PassColor(int pass, const CLineStyle& style, const CShadowStyle* shadow, const CViewInfo* vi) {
  COLORREF c = style.color;
  if (pass < 2) {
    const bool swapped = shadow->style == SHADOW_SUNKEN;
    c = (pass == 0) != swapped ? shadow->shadowColor : shadow->hiliteColor;
  }
  Gdiplus::Color color = Opaque(c);
  if (vi && vi->IsFadedDrawing()) {
    if (vi->IsMetafileOrPrinting()) return Gdiplus::Color(kDimmedGrey);
    return Gdiplus::Color(kDimmedAlpha, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  return color;
}

// The convex hull of points, for the band a horizontal or vertical line's shadow sweeps.
std::vector<PointF> Hull(std::vector<PointF> p) {
  std::sort(p.begin(), p.end(), [](PointF a, PointF b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
  const auto cross = [](PointF o, PointF a, PointF b) {
    return double(a.X - o.X) * (b.Y - o.Y) - double(a.Y - o.Y) * (b.X - o.X);
  };
  std::vector<PointF> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

// The polygon of an extruded shadow: the line's band and its copy at the offset, joined.
std::vector<PointF> ExtrudedBand(const CDPoint& p1, const CDPoint& p2, double h, const CDPoint& o) {
  const double dx = std::abs(p2.x - p1.x), dy = std::abs(p2.y - p1.y);
  if (dx >= kEps && dy >= kEps) {
    const double t = dy / dx, c = 1 / std::sqrt(t * t + 1);
    const CDPoint w(o.x + (o.x >= 0 ? 1 : -1) * t * h * c, o.y + (o.y >= 0 ? 1 : -1) * h * c);
    return {PointF(float(p1.x), float(p1.y)), PointF(float(p2.x), float(p2.y)),
            PointF(float(p2.x + w.x), float(p2.y + w.y)), PointF(float(p1.x + w.x), float(p1.y + w.y))};
  }
  CDRect r(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y));
  if (dx < kEps) r.InflateRect(h, 0);
  else r.InflateRect(0, h);
  std::vector<PointF> corners;
  for (const CDPoint& d : {CDPoint(), o})
    for (const CDPoint& c : {r.TopLeft(), CDPoint(r.right, r.top), r.BottomRight(), CDPoint(r.left, r.bottom)})
      corners.emplace_back(float(c.x + d.x), float(c.y + d.y));
  return Hull(corners);
}

double PixelsPerUnit(const Gdiplus::Graphics* g, bool vertical) {
  return g->GetPageUnit() == Gdiplus::UnitInch ? (vertical ? g->GetDpiY() : g->GetDpiX()) : 1.0;
}

// One copy of a line, the line itself or a step of its shadow.
void DrawLineCopy(Gdiplus::Graphics* g, CViewInfo* vi, const CLineStyle& style, CDPoint p1, CDPoint p2, double w,
                  const Gdiplus::Color& color) {
  const bool dashed = IsDashedOrDotted(style.style);
  const bool arrows = HasArrows(style);
  Gdiplus::GraphicsState state = 0;
  const bool inPixels = vi && vi->IsDCMetafile() && (dashed || arrows);
  if (inPixels) {
    state = g->Save();
    if (g->GetPageUnit() == Gdiplus::UnitInch) {
      PointF a(float(p1.x), float(p1.y)), b(float(p2.x), float(p2.y));
      double width = w;
      CChartDrawing::InchToPixels(g, &a, &b, &width);
      p1 = CDPoint(a.X, a.Y);
      p2 = CDPoint(b.X, b.Y);
      w = width;
    }
    if (dashed) {
      CLineStyle passStyle = style;
      passStyle.color = RGB(color.GetR(), color.GetG(), color.GetB());
      CChartDrawing::DrawLineInMetafile(g, vi, passStyle, w, p1, p2);
      g->Restore(state);
      return;
    }
  }
  Gdiplus::Pen pen(color, float(w));
  pen.SetDashStyle(CChartDrawing::GetDashStyle(style.style));
  pen.SetStartCap(Gdiplus::LineCapFlat);
  pen.SetEndCap(Gdiplus::LineCapFlat);
  Gdiplus::AdjustableArrowCap cap(4, 3, TRUE);
  cap.SetMiddleInset(1);
  if (style.startArrow.arrowKind != 0) pen.SetCustomStartCap(&cap);
  if (style.endArrow.arrowKind != 0) pen.SetCustomEndCap(&cap);
  {
    CSmoothingModeGuard smooth(g, CChartDrawing::m_highQualitySmoothingMode);
    g->DrawLine(&pen, float(p1.x), float(p1.y), float(p2.x), float(p2.y));
  }
  if (inPixels) g->Restore(state);
}

}  // namespace

Gdiplus::DashStyle CChartDrawing::GetDashStyle(ELineStyle style) {
  switch (style) {
    case LINE_DASHED: return Gdiplus::DashStyleDash;
    case LINE_DOTTED: return Gdiplus::DashStyleDot;
    default: return Gdiplus::DashStyleSolid;
  }
}

void CChartDrawing::DrawLine(Gdiplus::Graphics* g, CViewInfo* vi, const CDPoint& start, const CDPoint& end, CLineStyle& style,
                        CShadowStyle* shadow, ERender render, bool extendStart, bool extendEnd) {
  const Gdiplus::Unit unit = g->GetPageUnit();
  if (unit == Gdiplus::UnitInch && vi && vi->IsSmallLine(start, end)) return;
  const bool noLine = style.style == LINE_NONE;
  const bool shadowCounts = shadow && shadow->style != SHADOW_NONE && render != erLineOnly;
  if (noLine ? (render == erLineOnly || !shadow) : (!shadow && render == erShadowOnly)) return;
  const bool arrows = HasArrows(style);

  double w = noLine ? 0.0 : style.width;
  if ((unit == Gdiplus::UnitPixel || unit == Gdiplus::UnitDisplay) && w > kEps) w = std::max(w * g->GetDpiY(), 1.1);
  const double h = w / 2;

  const double grow = std::max(h, 1.0);
  const Gdiplus::RectF spanned(float(std::min(start.x, end.x) - grow), float(std::min(start.y, end.y) - grow),
                               float(std::abs(end.x - start.x) + 2 * grow), float(std::abs(end.y - start.y) + 2 * grow));
  if (!g->IsVisible(spanned)) return;

  CDPoint p1 = start, p2 = end;
  const bool solid = !IsDashedOrDotted(style.style);
  if ((extendStart || extendEnd) && (!vi || (!vi->IsWMF() && (!vi->IsDCMetafile() || solid)))) {
    // Ends that meet another line reach over it by half the width, so the corner is square.
    const bool alongX = std::abs(p2.x - p1.x) >= kEps;
    double& a = alongX ? p1.x : p1.y;
    double& b = alongX ? p2.x : p2.y;
    const double out = a < b ? -h : h;
    if (extendStart) a += out;
    if (extendEnd) b -= out;
  }

  const CDSize offset = shadowCounts ? GetShadowOffset(*shadow) : CDSize();
  for (int pass = 0; pass < 3; ++pass) {
    if (pass < 2 && !shadowCounts) continue;
    if (pass == 1 && (shadow->style == SHADOW_DROP || shadow->style == SHADOW_CONTINUOUS_DROP)) continue;
    if (pass == 2 && (noLine || render == erShadowOnly)) continue;
    const Gdiplus::Color color = PassColor(pass, style, shadow, vi);
    CDPoint o;
    if (pass < 2) {
      const bool opposite = pass == 1 && IsExtruded(shadow->style);
      o = opposite ? CDPoint(-offset.cx, -offset.cy) : CDPoint(offset.cx, offset.cy);
    }
    if (pass < 2 && IsExtruded(shadow->style)) {
      if (solid && !arrows) {
        const std::vector<PointF> band = ExtrudedBand(p1, p2, h, o);
        Gdiplus::SolidBrush brush(color);
        g->FillPolygon(&brush, band.data(), int(band.size()));
        continue;
      }
      // A dashed or arrowed line's shadow is a stack of one-pixel steps.
      const double m = std::max(std::abs(o.x) * PixelsPerUnit(g, false), std::abs(o.y) * PixelsPerUnit(g, true));
      const double zoom = vi ? vi->GetViewZoom() : 1.0;
      const int n = int(m * zoom + 0.5);
      for (int i = 1; i <= n; ++i) {
        const CDPoint step(i * o.x / (m * zoom), i * o.y / (m * zoom));
        DrawLineCopy(g, vi, style, p1 + step, p2 + step, w, color);
      }
      continue;
    }
    DrawLineCopy(g, vi, style, p1 + o, p2 + o, w, color);
  }
}

void CChartDrawing::DrawLineInMetafile(Gdiplus::Graphics* g, CViewInfo* vi, const CLineStyle& style, double width,
                                  const CDPoint& start, const CDPoint& end) {
  const Gdiplus::GraphicsState state = g->Save();
  Gdiplus::Matrix world;
  g->GetTransform(&world);
  const double scale = g->GetPageScale();
  const auto logical = [&](const CDPoint& p) {
    return POINT{LONG((p.x + world.OffsetX()) * scale + 0.5), LONG((p.y + world.OffsetY()) * scale + 0.5)};
  };
  POINT points[2] = {logical(start), logical(end)};
  CDC* dc = g->GetHDC();
  dc->LPtoDP(points, 2);
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->DPtoLP(points, 2);

  DWORD penStyle = DWORD(style.style);
  int penWidth = std::max(int(width), 1);
  if (vi && vi->IsFixedLineWidths()) {
    penWidth = 1;
    penStyle &= ~DWORD(PS_GEOMETRIC);
  }
  const LOGBRUSH brush{BS_SOLID, style.color, 0};
  CPen pen(penStyle, penWidth, &brush);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(points[0]);
  dc->LineTo(points[1]);
  const int which = (style.startArrow.arrowKind != 0 ? 1 : 0) + (style.endArrow.arrowKind != 0 ? 2 : 0);
  DrawArrows(dc, CPoint(points[0]), CPoint(points[1]), penWidth, style.color, which, false);
  dc->SelectObject(old);
  dc->RestoreDC(saved);
  g->ReleaseHDC(dc);
  g->Restore(state);
}

void CChartDrawing::DrawArrows(CDC* dc, CPoint a, CPoint b, int width, COLORREF color, int which, bool fit) {
  double length = 5.0 * std::max(width, 2);
  const double line = std::hypot(double(b.x - a.x), double(b.y - a.y));
  if (fit && line < 3 * length) length = line / 3;
  const double half = std::asin(0.5);  // 30 degrees on either side of the line
  const double theta = std::atan2(double(b.y - a.y), double(a.x - b.x));
  const CPoint wing1(LONG(std::cos(theta + half) * length), LONG(std::sin(theta + half) * length));
  const CPoint wing2(LONG(std::cos(theta - half) * length), LONG(std::sin(theta - half) * length));
  CBrush brush(color);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
  if (which & 1) {
    const POINT tri[] = {a, {a.x - wing1.x, a.y + wing1.y}, {a.x - wing2.x, a.y + wing2.y}};
    dc->Polygon(tri, 3);
  }
  if (which & 2) {
    const POINT tri[] = {b, {b.x + wing1.x, b.y - wing1.y}, {b.x + wing2.x, b.y - wing2.y}};
    dc->Polygon(tri, 3);
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(static_cast<CPen*>(oldPen));
}

void CChartDrawing::DrawLineGdiplus(CDC* dc, CViewInfo* vi, CDPoint& start, CDPoint& end, CLineStyle& style,
                               CShadowStyle* shadow, bool inch) {
  Gdiplus::Graphics g(dc);
  if (!inch) {
    DrawLine(&g, vi, start, end, style, shadow, erLineAndShadow, false, false);
    return;
  }
  const Gdiplus::GraphicsState state = g.Save();
  g.SetPageUnit(Gdiplus::UnitInch);
  start = CDPoint(start.x / g.GetDpiX(), start.y / g.GetDpiY());
  end = CDPoint(end.x / g.GetDpiX(), end.y / g.GetDpiY());
  CViewInfo scratch(1.0, nullptr);
  scratch.SetDC(dc);
  DrawLine(&g, vi ? vi : &scratch, start, end, style, shadow, erLineAndShadow, false, false);
  g.Restore(state);
}

namespace {

// Draws a GDI+ pen's figure through the graphics' device context: its points go to whole logical
// units of the graphics, then to device pixels, where the caller's clip applies, and are drawn
// in device pixels with a GDI pen of the GDI+ pen's look.
template <class Clip, class Draw>
void DrawThroughGdi(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, std::vector<CDPoint> points, DWORD solidStyle,
                    Clip clip, Draw draw) {
  Gdiplus::Matrix world;
  g->GetTransform(&world);
  CDPoint shift(world.OffsetX(), world.OffsetY());
  double width = pen.GetWidth();
  const bool inch = g->GetPageUnit() == Gdiplus::UnitInch;
  Gdiplus::GraphicsState state = 0;
  if (inch) {
    state = g->Save();
    g->SetPageUnit(Gdiplus::UnitPixel);
    const double fx = g->GetDpiX(), fy = g->GetDpiY();
    shift = CDPoint(shift.x * fx, shift.y * fy);
    for (CDPoint& p : points) p = CDPoint(p.x * fx, p.y * fy);
    width *= fx;
  }
  const double scale = g->GetPageScale();
  std::vector<POINT> device;
  for (const CDPoint& p : points)
    device.push_back({LONG((p.x + shift.x) * scale + 0.5), LONG((p.y + shift.y) * scale + 0.5)});
  DWORD style = solidStyle;
  if (pen.GetDashStyle() == Gdiplus::DashStyleDash) style = 0x12201;
  if (pen.GetDashStyle() == Gdiplus::DashStyleDot) style = 0x12202;
  Gdiplus::Color color;
  pen.GetColor(&color);
  const LOGBRUSH brush{BS_SOLID, color.ToCOLORREF(), 0};
  CPen gdiPen(style, std::max(int(width), 1), &brush);

  CDC* dc = g->GetHDC();
  dc->LPtoDP(device.data(), int(device.size()));
  clip(device);
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->DPtoLP(device.data(), int(device.size()));
  CPen* oldPen = dc->SelectObject(&gdiPen);
  draw(dc, device);
  dc->SelectObject(oldPen);
  dc->RestoreDC(saved);
  g->ReleaseHDC(dc);
  if (inch) g->Restore(state);
}

}  // namespace

void CChartDrawing::DrawGDILine(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const CDPoint& start, const CDPoint& end,
                           const CRect* clip) {
  const auto clamp = [clip](std::vector<POINT>& p) {
    if (clip)
      for (POINT& q : p) {
        q.x = std::clamp(q.x, clip->left, clip->right);
        q.y = std::clamp(q.y, clip->top, clip->bottom);
      }
  };
  DrawThroughGdi(g, pen, {start, end}, 0x12200, clamp, [](CDC* dc, const std::vector<POINT>& p) {
    dc->MoveTo(p[0]);
    dc->LineTo(p[1]);
  });
}

void CChartDrawing::DrawGDIRectangle(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const CDRect& rect, const CRect* clip) {
  const auto intersect = [clip](std::vector<POINT>& p) {
    if (!clip) return;
    CRect r(p[0], p[1]);
    r.IntersectRect(r, *clip);
    p = {r.TopLeft(), r.BottomRight()};
  };
  DrawThroughGdi(g, pen, {rect.TopLeft(), rect.BottomRight()}, 0x12000, intersect, [](CDC* dc, const std::vector<POINT>& p) {
    const CRect r(p[0], p[1]);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&r);
    dc->SelectObject(static_cast<CBrush*>(oldBrush));
  });
}

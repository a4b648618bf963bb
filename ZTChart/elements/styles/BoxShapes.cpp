#include "elements/styles/BoxShapes.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/GraphicsPath.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using shapes::Deflated;

namespace {

constexpr double kRoundRadius = 0.125;
constexpr double kRoundOuter = 0.042893218813452476;
constexpr double kRoundInner = 0.03661165235168156;
// A circle through the corners of a rectangle is sqrt(2) times as wide: (sqrt(2) - 1) each side,
// and 1 - 1/sqrt(2) back.
constexpr double kCircleOuter = 0.41421356237309515;
constexpr double kCircleInner = 0.2928932188134524;
const double kSqrt3 = std::sqrt(3.0);

void Deflate(CDRect& r, double dx, double dy) { r.DeflateRect(dx, dy); }

void AddTriangle(const RectF& r, Gdiplus::GraphicsPath& path) {
  const PointF p[] = {{r.X, r.GetBottom()}, {r.X + r.Width / 2, r.Y}, {r.GetRight(), r.GetBottom()}};
  path.AddPolygon(p, 3);
}

void AddInvertedTriangle(const RectF& r, Gdiplus::GraphicsPath& path) {
  const PointF p[] = {{r.X, r.Y}, {r.X + r.Width / 2, r.GetBottom()}, {r.GetRight(), r.Y}};
  path.AddPolygon(p, 3);
}

// Where a line at v crosses a rounded band of the given radius at the start of [from, to): the
// offset from the edge, which then serves as the radius for the band at the end.
void RoundCorners(double from, double to, double v, double& lo, double& hi) {
  double radius = kRoundRadius;
  if (from <= v && v < from + kRoundRadius) {
    const double o = (1 - std::sin(std::acos((from + kRoundRadius - v) * 8))) * kRoundRadius;
    lo += o;
    hi -= o;
    radius = o;
  }
  if (v <= to && to - radius < v) {
    const double o = (1 - std::sin(std::acos((v - (to - radius)) / radius))) * radius;
    lo += o;
    hi -= o;
  }
}

void OctagonCorners(double from, double to, double c, double v, double& lo, double& hi) {
  if (from <= v && v < from + c) {
    lo += from + c - v;
    hi -= from + c - v;
  }
  if (v <= to && to - c < v) {
    lo += v - (to - c);
    hi -= v - (to - c);
  }
}

void CircleCrossing(double from, double to, double lo, double hi, double v, double& a, double& b) {
  const double centre = (lo + hi) / 2;
  if (v < from || v > to || to == from) {
    a = b = centre;
    return;
  }
  const double t = (2 * v - to - from) / (from - to);
  const double half = (hi - lo) * std::sqrt(1 - t * t) / 2;
  a = centre - half;
  b = centre + half;
}

// The inner area of a triangle whose apex is at the top (or bottom) of r, moved in by d.
void SlantInset(RectF& r, float d, bool top) {
  const double h = r.Height, hw = r.Width / 2, s = std::sqrt(h * h + hw * hw);
  const float dx = float(s * d / h);
  r.X += dx;
  r.Width -= 2 * dx;
  const float dy = float(s * d / hw);
  if (top) r.Y += dy;
  r.Height -= dy;
}

// The circle of a circle in triangle: in the lower two thirds, W/sqrt(3) wide, centred.
RectF CircleOfTriangle(RectF r) {
  const float dy = r.Height / 6;
  r = Deflated(r, float(r.Width / 2 * (1 - 1 / kSqrt3)), dy);
  r.Offset(0, dy);
  return r;
}

}  // namespace

// --- Rectangle ---

void CRectShape::GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit) const { path.AddRectangle(rect); }

void CRectShape::FillShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) const {
  g->FillRectangle(brush, rect);
}

void CRectShape::DrawShape(CDC* dc, CRect& rect) const { dc->Rectangle(&rect); }

// --- Rounded rectangle ---

void CRoundRectShape::MakeOuter(CDRect& rect) const { rect.InflateRect(kRoundOuter, kRoundOuter); }

void CRoundRectShape::MakeInner(CDRect& rect) const { Deflate(rect, kRoundInner, kRoundInner); }

void CRoundRectShape::GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const {
  double r = kRoundRadius;
  if (unit == Gdiplus::UnitPixel) r = kRoundRadius * CChartDrawing::GetDCResolution().cy;
  if (unit == Gdiplus::UnitPoint) r = 9;
  const float radius = float(std::min({r, rect.Width / 2.0, rect.Height / 2.0}));
  const float d = 2 * radius, X = rect.X, Y = rect.Y, W = rect.Width, H = rect.Height;
  path.StartFigure();
  path.AddArc(X, Y, d, d, 180, 90);
  path.AddLine(X + radius, Y, X + W - radius, Y);
  path.AddArc(X + W - d, Y, d, d, 270, 90);
  path.AddLine(X + W, Y + radius, X + W, Y + H - radius);
  path.AddArc(X + W - d, Y + H - d, d, d, 0, 90);
  path.AddLine(X + W - radius, Y + H, X + radius, Y + H);
  path.AddArc(X, Y + H - d, d, d, 90, 90);
  path.CloseFigure();
}

void CRoundRectShape::DrawShape(CDC* dc, CRect& rect) const {
  const int e = int(2 * kRoundRadius * CChartDrawing::GetDCResolution().cy);
  dc->RoundRect(rect.left, rect.top, rect.right, rect.bottom, e, e);
}

void CRoundRectShape::GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const {
  CZTShape::GetHorzBoundIntersect(rect, y, x1, x2);
  RoundCorners(rect.top, rect.bottom, y, x1, x2);
}

void CRoundRectShape::GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const {
  CZTShape::GetVertBoundIntersect(rect, x, y1, y2);
  RoundCorners(rect.left, rect.right, x, y1, y2);
}

CDPoint CRoundRectShape::GetSymbolPointOffset(bool device, const CDRect&, double margin, const CDSize&) const {
  const double k = device ? kRoundInner * CChartDrawing::GetDCResolution().cy : kRoundInner;
  return {-(k + margin), -(k + margin)};
}

// --- Octagon ---

void COctagonShape::MakeOuter(CDRect& rect) const {
  const double d = std::min(rect.Width(), rect.Height()) / 6;
  rect.InflateRect(d, d);
}

void COctagonShape::MakeInner(CDRect& rect) const {
  const double d = std::min(rect.Width(), rect.Height()) * 0.125;
  Deflate(rect, d, d);
}

void COctagonShape::GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit) const {
  const float c = std::min(rect.Width, rect.Height) / 4, X = rect.X, Y = rect.Y, R = rect.GetRight(), B = rect.GetBottom();
  const PointF p[] = {{X + c, Y}, {R - c, Y}, {R, Y + c}, {R, B - c}, {R - c, B}, {X + c, B}, {X, B - c}, {X, Y + c}};
  path.AddPolygon(p, 8);
}

void COctagonShape::DrawShape(CDC* dc, CRect& rect) const {
  const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom, c = std::min(r - l, b - t) / 4;
  const POINT p[] = {{l + c, t}, {r - c, t}, {r, t + c}, {r, b - c}, {r - c, b}, {l + c, b}, {l, b - c}, {l, t + c}};
  dc->Polygon(p, 8);
}

void COctagonShape::GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const {
  CZTShape::GetHorzBoundIntersect(rect, y, x1, x2);
  OctagonCorners(rect.top, rect.bottom, std::min(rect.Width(), rect.Height()) / 4, y, x1, x2);
}

void COctagonShape::GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const {
  CZTShape::GetVertBoundIntersect(rect, x, y1, y2);
  OctagonCorners(rect.left, rect.right, std::min(rect.Width(), rect.Height()) / 4, x, y1, y2);
}

CDPoint COctagonShape::GetSymbolPointOffset(bool, const CDRect& rect, double margin, const CDSize&) const {
  const double d = -(std::min(rect.Width(), rect.Height()) * 0.125 + margin);
  return {d, d};
}

// --- Triangle ---

void CTriangleShape::MakeOuter(CDRect& rect) const {
  const double w = rect.Width(), h = rect.Height();
  rect.left -= w / 2;
  rect.right += w / 2;
  rect.top -= h;
}

void CTriangleShape::MakeInner(CDRect& rect) const {
  const double w = rect.Width(), h = rect.Height();
  rect.left += w / 4;
  rect.right -= w / 4;
  rect.top += h / 2;
}

void CTriangleShape::GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit) const { AddTriangle(rect, path); }

void CTriangleShape::GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const {
  const float d = (a - b) / 2;
  out = Deflated(rect, d, d);
  const double h = out.Height, hw = out.Width / 2, s = std::sqrt(h * h + hw * hw);
  const float dx = float((s + hw) * d / h), dy = float(s * d / hw);
  out.X += dx;
  out.Width -= 2 * dx;
  out.Y += dy;
  out.Height -= dy + d;
}

void CTriangleShape::DrawShape(CDC* dc, CRect& rect) const {
  const POINT p[] = {{rect.left, rect.bottom}, {(rect.left + rect.right) / 2, rect.top}, {rect.right, rect.bottom}};
  dc->Polygon(p, 3);
}

void CTriangleShape::GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const {
  const double centre = (rect.left + rect.right) / 2;
  if (rect.bottom == rect.top) {
    x1 = x2 = centre;
    return;
  }
  const double o = (rect.bottom - y) * (rect.right - centre) / (rect.bottom - rect.top);
  x1 = rect.left + o;
  x2 = rect.right - o;
}

void CTriangleShape::GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const {
  y2 = rect.bottom;
  if (rect.right == rect.left) {
    y1 = rect.bottom;
    return;
  }
  const double e = 2 * x <= rect.left + rect.right ? x - rect.left : rect.right - x;
  y1 = rect.bottom - 2 * e * (rect.bottom - rect.top) / (rect.right - rect.left);
}

CDPoint CTriangleShape::GetSymbolPointOffset(bool, const CDRect& rect, double margin, const CDSize& symbol) const {
  return {-(margin + rect.Width() / (2 * rect.Height()) * (margin + symbol.cy)), -margin};
}

// --- Circle ---

void CCircleShape::MakeOuter(CDRect& rect) const {
  rect.InflateRect(rect.Width() / 2 * kCircleOuter, rect.Height() / 2 * kCircleOuter);
}

void CCircleShape::MakeInner(CDRect& rect) const {
  Deflate(rect, rect.Width() / 2 * kCircleInner, rect.Height() / 2 * kCircleInner);
}

void CCircleShape::GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit) const { path.AddEllipse(rect); }

void CCircleShape::DrawShape(CDC* dc, CRect& rect) const { dc->Ellipse(&rect); }

void CCircleShape::GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const {
  CircleCrossing(rect.top, rect.bottom, rect.left, rect.right, y, x1, x2);
}

void CCircleShape::GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const {
  CircleCrossing(rect.left, rect.right, rect.top, rect.bottom, x, y1, y2);
}

CDPoint CCircleShape::GetSymbolPointOffset(bool, const CDRect& rect, double margin, const CDSize&) const {
  return {-(rect.Width() / 2 * kCircleInner + margin), -(rect.Height() / 2 * kCircleInner + margin)};
}

// --- Triangle in rectangle ---

void CTriangleInRectangleShape::MakeOuter(CDRect& rect) const { GetShape(SHAPE_TRIANGLE)->MakeOuter(rect); }

void CTriangleInRectangleShape::MakeInner(CDRect& rect) const { GetShape(SHAPE_TRIANGLE)->MakeInner(rect); }

void CTriangleInRectangleShape::GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const {
  const float d = (a - b) / 2;
  out = Deflated(rect, a, a);
  out.Y += d;
  out.Height -= d;
  SlantInset(out, d, true);
}

void CTriangleInRectangleShape::GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const {
  RectF inner;
  GetInnerGraphicRect(rect, inner, a, b);
  AddTriangle(inner, path);
}

void CTriangleInRectangleShape::DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width,
                                                  const Gdiplus::Pen* pen) const {
  // The base of the triangle is the rectangle's own bottom border.
  const RectF apex = Deflated(rect, width / 2, width / 2);
  const PointF p[] = {{rect.X, rect.GetBottom()}, {apex.X + apex.Width / 2, apex.Y}, {rect.GetRight(), rect.GetBottom()}};
  g->DrawLines(pen, p, 3);
}

// --- Circle in rectangle ---

void CCircleInSquareShape::MakeOuter(CDRect& rect) const { GetShape(SHAPE_CIRCLE)->MakeOuter(rect); }

void CCircleInSquareShape::MakeInner(CDRect& rect) const { GetShape(SHAPE_CIRCLE)->MakeInner(rect); }

void CCircleInSquareShape::GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const {
  out = rect;
  out.Inflate(b - 2 * a, b - 2 * a);
}

void CCircleInSquareShape::GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const {
  RectF inner;
  GetInnerGraphicRect(rect, inner, a, b);
  path.AddEllipse(inner);
}

void CCircleInSquareShape::DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width,
                                             const Gdiplus::Pen* pen) const {
  g->DrawEllipse(pen, Deflated(rect, width / 2, width / 2));
}

// --- Circle in triangle ---

void CCircleInTriangleShape::MakeOuter(CDRect& rect) const {
  GetShape(SHAPE_CIRCLE)->MakeOuter(rect);
  const double w = rect.Width(), h = rect.Height();
  rect.left -= (kSqrt3 - 1) * w / 2;
  rect.right += (kSqrt3 - 1) * w / 2;
  rect.top -= h / 2;
}

void CCircleInTriangleShape::MakeInner(CDRect& rect) const {
  const double w = rect.Width(), h = rect.Height();
  rect.left += (1 - 1 / kSqrt3) * w / 2;
  rect.right -= (1 - 1 / kSqrt3) * w / 2;
  rect.top += h / 3;
  GetShape(SHAPE_CIRCLE)->MakeInner(rect);
}

void CCircleInTriangleShape::GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const {
  out = CircleOfTriangle(Deflated(rect, a, a));
  out.Inflate(b - a, b - a);
}

void CCircleInTriangleShape::GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const {
  RectF inner;
  GetInnerGraphicRect(rect, inner, a, b);
  path.AddEllipse(inner);
}

void CCircleInTriangleShape::DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width,
                                               const Gdiplus::Pen* pen) const {
  g->DrawEllipse(pen, Deflated(CircleOfTriangle(rect), width / 2, width / 2));
}

// --- Inverted triangle in rectangle ---

void CInvTriangleInRectangleShape::MakeOuter(CDRect& rect) const {
  const double w = rect.Width(), h = rect.Height();
  rect.left -= w / 2;
  rect.right += w / 2;
  rect.bottom += h;
}

void CInvTriangleInRectangleShape::MakeInner(CDRect& rect) const {
  const double w = rect.Width(), h = rect.Height();
  rect.left += w / 4;
  rect.right -= w / 4;
  rect.bottom -= h / 2;
}

void CInvTriangleInRectangleShape::GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const {
  const float d = (a - b) / 2;
  out = Deflated(rect, a, a);
  out.Height -= d;
  SlantInset(out, d, false);
}

void CInvTriangleInRectangleShape::GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const {
  RectF inner;
  GetInnerGraphicRect(rect, inner, a, b);
  AddInvertedTriangle(inner, path);
}

void CInvTriangleInRectangleShape::DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width,
                                                     const Gdiplus::Pen* pen) const {
  const RectF apex = Deflated(rect, width / 2, width / 2);
  const PointF p[] = {{rect.X, rect.Y}, {apex.X + apex.Width / 2, apex.GetBottom()}, {apex.GetRight(), apex.Y}};
  g->DrawLines(pen, p, 3);
}

// --- Comment shape ---

std::vector<PointF> CCommentShape::Outline(const RectF& r, Unit unit, float p) {
  float s = 0.5f;
  if (unit == Gdiplus::UnitPoint) s = 36;
  if (unit == Gdiplus::UnitPixel) s = 48;
  const float q = s / 4, h = p / 2;
  const float left = r.X + q + h, right = r.GetRight() - h, top = r.Y + h, bottom = r.GetBottom() - h;
  return {{left, top},     {right, top},        {right, bottom}, {left, bottom},
          {left, r.Y + 1.5f * s}, {r.X + h, r.Y + s + q}, {left, r.Y + s}};
}

void CCommentShape::GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const {
  const std::vector<PointF> p = Outline(rect, unit, 0);
  path.AddPolygon(p.data(), int(p.size()));
}

void CCommentShape::FillShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) const {
  const std::vector<PointF> p = Outline(rect, g->GetPageUnit(), 0);
  g->FillPolygon(brush, p.data(), int(p.size()), Gdiplus::FillModeAlternate);
}

void CCommentShape::DrawShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Pen* pen, float width) const {
  const std::vector<PointF> p = Outline(rect, g->GetPageUnit(), width);
  g->DrawPolygon(pen, p.data(), int(p.size()));
}

void CCommentShape::DrawShape(CDC* dc, CRect& rect) const {
  const int a = int(dc->GetDeviceCaps(LOGPIXELSX) * 0.5 + 0.5), c = a / 4, m = a / 2;
  const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const POINT p[] = {{l + c, t}, {r, t}, {r, b}, {l + c, b}, {l + c, t + a + m}, {l, t + a + c}, {l + c, t + a}};
  dc->Polygon(p, 7);
}

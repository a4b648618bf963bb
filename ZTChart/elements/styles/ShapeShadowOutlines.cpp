// The outlines that box shadows are filled from, for the shapes with forms of their own: the band
// that the outline sweeps on its way to the shadow, and the narrower or wider shadow outline of
// the perspective shadows.
#include <cmath>
#include <numbers>
#include <vector>

#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "elements/styles/BoxShapes.h"
#include "platform/gdi/GraphicsPath.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kRoundInset = 0.036611654;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Which side of the line q..p the point r lies on, as a sign.
double Side(const PointF& p, const PointF& q, const PointF& r) {
  return double(p.Y - q.Y) * (r.X - p.X) - double(r.Y - p.Y) * (p.X - q.X);
}

struct Triangle {
  PointF v[3];  // bottom left, bottom right, apex
  explicit Triangle(const RectF& r)
      : v{{r.X, r.GetBottom()}, {r.GetRight(), r.GetBottom()}, {r.X + r.Width / 2, r.Y}} {}
};

// The band between two triangles: the two corners whose paths bound the swept area.
void AddTriangleBand(const RectF& a, const RectF& b, Gdiplus::GraphicsPath& path) {
  const Triangle A(a), B(b);
  int i = 1, j = 2;
  if ((Side(A.v[0], B.v[0], A.v[2]) > 0) != (Side(A.v[1], B.v[1], A.v[2]) > 0)) {
    i = 1;
    j = 0;
  } else if ((Side(A.v[0], B.v[0], A.v[1]) > 0) != (Side(A.v[2], B.v[2], A.v[1]) > 0)) {
    i = 0;
    j = 2;
  }
  const PointF band[] = {A.v[i], B.v[i], B.v[j], A.v[j]};
  path.AddPolygon(band, 4);
}

// A triangle shadow as wide as b keeps the box's proportions and stands on b's bottom.
RectF ShrunkTriangle(const RectF& a, const RectF& b) {
  RectF r = b;
  r.Height = a.Height * b.Width / a.Width;
  r.Y = b.GetBottom() - r.Height;
  return r;
}

PointF Centre(const RectF& r) { return {r.X + r.Width / 2, r.Y + r.Height / 2}; }

}  // namespace

void CRoundRectShape::GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const {
  float k = float(kRoundInset);
  if (unit == Gdiplus::UnitPixel) k = float(CChartDrawing::GetDCResolution().cy * kRoundInset);
  if (unit == Gdiplus::UnitPoint) k = 2.636039f;
  shapes::AddRectangleBand(shapes::Deflated(a, k, k), shapes::Deflated(b, k, k), path);
}

void COctagonShape::GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  const auto sides = [](const RectF& r) { return shapes::Deflated(r, 0, std::min(r.Width, r.Height) / 4); };
  shapes::AddRectangleBand(sides(a), sides(b), path);
}

void CCommentShape::GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  const auto body = [](RectF r) {
    r.X += kPointerDepth;
    r.Width -= kPointerDepth;
    return r;
  };
  shapes::AddRectangleBand(body(a), body(b), path);
}

// --- Triangle ---

void CTriangleShape::GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  AddTriangleBand(a, b, path);
}

void CTriangleShape::GetShrinkedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const {
  if (a.Width > 0) CTriangleShape::GetGraphicPath(ShrunkTriangle(a, b), path, unit);
}

void CTriangleShape::GetShrinkPath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  if (a.Width > 0) AddTriangleBand(a, ShrunkTriangle(a, b), path);
}

void CTriangleShape::GetEnlargePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  const PointF apex{a.X + a.Width / 2, a.Y}, aRight{a.GetRight(), a.GetBottom()}, aLeft{a.X, a.GetBottom()};
  const PointF topRight{b.GetRight() - a.Width / 2, b.Y}, bRight{b.GetRight(), b.GetBottom()}, bLeft{b.X, b.GetBottom()};
  std::vector<PointF> p{{b.X + a.Width / 2, b.Y}};
  if (b.Y > a.Y) p.push_back(apex);
  p.insert(p.end(), {topRight, bRight, aRight});
  if (b.GetBottom() < a.GetBottom()) {
    p.insert(p.end(), {aLeft, bLeft});
  } else if (Side(topRight, bRight, aRight) >= 0) {
    p.back() = bLeft;
  } else {
    p[p.size() - 2] = aRight;
    p.back() = bRight;
    p.insert(p.end(), {bLeft, aLeft});
  }
  path.AddPolygon(p.data(), int(p.size()));
}

// --- Circle ---

void CCircleShape::GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  // The strip between the common tangents of the two ellipses.
  const double k = a.Height / a.Width;
  const PointF ca = Centre(a), cb = Centre(b);
  const double dx = cb.X - ca.X, dyk = (cb.Y - ca.Y) / k;
  const double f = a.Width / (2 * std::sqrt(dx * dx + dyk * dyk));
  const float ox = float(f * dyk), oy = float(f * k * dx);
  const PointF band[] = {{ca.X - ox, ca.Y + oy}, {ca.X + ox, ca.Y - oy}, {cb.X + ox, cb.Y - oy}, {cb.X - ox, cb.Y + oy}};
  path.AddPolygon(band, 4);
}

void CCircleShape::GetShrinkedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  if (!(b.Width > 0.00001f && a.Width > 0.00001f)) return;
  // An ellipse of the box's width, cut in the middle and closed up to b's width.
  const double t = 1 - double(b.Width) / a.Width;
  const float alpha = float(Degrees(std::atan2(a.Width - b.Width, b.Height * std::sqrt(1 - t * t))));
  path.StartFigure();
  path.AddArc(b.X, b.Y, a.Width, b.Height, alpha + 90, 180 - 2 * alpha);
  path.AddArc(b.GetRight() - a.Width, b.Y, a.Width, b.Height, alpha - 90, 180 - 2 * alpha);
  path.CloseFigure();
}

void CCircleShape::GetEnlargedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  // A stadium of the box's height, as wide as b.
  path.AddPie(RectF(b.GetRight() - a.Width, b.Y, a.Width, a.Height), -90, 180);
  path.AddPie(RectF(b.X, b.Y, a.Width, a.Height), 90, 180);
  path.AddRectangle(RectF(b.X + a.Width / 2, b.Y, b.Width - a.Width, a.Height));
}

void CCircleShape::StretchBand(const RectF& a, const RectF& b, GraphicsPath& path, bool shrink) {
  const float left = b.X + a.Width / 2, right = b.GetRight() - a.Width / 2, h = b.Y + a.Height / 2;
  const double k = a.Height / a.Width;
  const PointF ca = Centre(a);
  const double dx = right - ca.X, dyk = (h - ca.Y) / k;
  const double f = a.Width / (2 * std::sqrt(dyk * dyk + dx * dx));
  const float oy = float(b.Y < a.Y ? -f * k * dx : f * k * dx), ox = float(std::abs(f * dyk));
  if (shrink && right + ox < ca.X) {
    const PointF band[] = {{ca.X - ox, ca.Y - oy}, {ca.X + ox, ca.Y - oy}, {ca.X, float((ca.Y - h) * ox / dx + ca.Y - oy)}};
    path.AddPolygon(band, 3);
    return;
  }
  const PointF band[] = {{ca.X - ox, ca.Y - oy}, {ca.X + ox, ca.Y - oy}, {right + ox, h - oy}, {left - ox, h - oy}};
  path.AddPolygon(band, 4);
}

void CCircleShape::GetShrinkPath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  StretchBand(a, b, path, true);
}

void CCircleShape::GetEnlargePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  StretchBand(a, b, path, false);
}

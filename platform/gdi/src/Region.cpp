#include "platform/gdi/Region.h"

#include <algorithm>
#include <cmath>

#include "QtConvert.h"

namespace Gdiplus {

namespace {
// A rectangle far beyond any drawing, standing for the infinite region in set operations.
QPainterPath everything() {
  QPainterPath path;
  path.addRect(-4.0e7, -4.0e7, 8.0e7, 8.0e7);
  return path;
}

// The corners of a path that is one rectangle with area, drawn from a corner round its sides and
// closed; false for any other path.
bool cornersOf(const GraphicsPath& path, double& x0, double& y0, double& x1, double& y1) {
  const auto& p = path.Points();
  const auto& t = path.Types();
  constexpr BYTE kLast = PathPointTypeLine | PathPointTypeCloseSubpath;
  if (p.size() != 4 || t[0] != PathPointTypeStart || t[1] != PathPointTypeLine || t[2] != PathPointTypeLine || t[3] != kLast)
    return false;
  const bool across = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
  const bool down = p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y;
  if (!across && !down) return false;
  x0 = std::min(p[0].X, p[2].X), x1 = std::max(p[0].X, p[2].X);
  y0 = std::min(p[0].Y, p[2].Y), y1 = std::max(p[0].Y, p[2].Y);
  return x0 < x1 && y0 < y1;
}

}  // namespace

Region::Region(const RectF& rect) : m_infinite(false) { m_path.AddRectangle(rect); }

Region::Region(const GraphicsPath* path) : m_infinite(false) {
  if (path) m_path = *path;
}

Status Region::MakeInfinite() {
  m_infinite = true;
  m_path.Reset();
  return Ok;
}

Status Region::MakeEmpty() {
  m_infinite = false;
  m_path.Reset();
  return Ok;
}

Status Region::Intersect(const Region& other) {
  if (other.m_infinite) return Ok;
  if (m_infinite) return *this = other, Ok;
  // Two rectangles meet in a rectangle, or in nothing.
  double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
  if (cornersOf(m_path, ax0, ay0, ax1, ay1) && cornersOf(other.m_path, bx0, by0, bx1, by1)) {
    const double x0 = std::max(ax0, bx0), y0 = std::max(ay0, by0), x1 = std::min(ax1, bx1), y1 = std::min(ay1, by1);
    m_path.Reset();
    const PointF corners[4] = {{REAL(x0), REAL(y0)}, {REAL(x1), REAL(y0)}, {REAL(x1), REAL(y1)}, {REAL(x0), REAL(y1)}};
    if (x0 < x1 && y0 < y1) m_path.AddPolygon(corners, 4);
    return Ok;
  }
  m_path = QtConvert::FromQt(QtConvert::ToQt(m_path).intersected(QtConvert::ToQt(other.m_path)));
  return Ok;
}

Status Region::Union(const Region& other) {
  if (m_infinite) return Ok;
  if (other.m_infinite) return MakeInfinite();
  m_path = QtConvert::FromQt(QtConvert::ToQt(m_path).united(QtConvert::ToQt(other.m_path)));
  return Ok;
}

Status Region::Exclude(const Region& other) {
  if (other.m_infinite) return MakeEmpty();
  const QPainterPath base = m_infinite ? everything() : QtConvert::ToQt(m_path);
  m_infinite = false;
  m_path = QtConvert::FromQt(base.subtracted(QtConvert::ToQt(other.m_path)));
  return Ok;
}

Status Region::Xor(const Region* region) {
  if (!region) return InvalidParameter;
  const QPainterPath a = m_infinite ? everything() : QtConvert::ToQt(m_path);
  const QPainterPath b = region->m_infinite ? everything() : QtConvert::ToQt(region->m_path);
  m_infinite = false;
  m_path = QtConvert::FromQt(a.united(b).subtracted(a.intersected(b)));
  return Ok;
}

Status Region::Translate(REAL dx, REAL dy) {
  const Matrix m(1, 0, 0, 1, dx, dy);
  return Transform(&m);
}

Status Region::Transform(const Matrix* matrix) {
  if (!matrix) return InvalidParameter;
  if (!m_infinite) m_path.Transform(matrix);
  return Ok;
}

Status Region::GetBounds(RectF* rect, const Graphics*) const {
  if (!rect) return InvalidParameter;
  if (m_infinite) {
    *rect = RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);
    return Ok;
  }
  const QRectF r = QtConvert::ToQt(m_path).boundingRect();
  *rect = RectF(REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height()));
  return Ok;
}

BOOL Region::IsVisible(const PointF& point, const Graphics*) const {
  return m_infinite || m_path.IsVisible(point.X, point.Y);
}

BOOL Region::IsVisible(const RectF& rect, const Graphics*) const {
  if (m_infinite) return TRUE;
  const double x = rect.X, y = rect.Y, w = std::max(rect.Width, 1e-6f), h = std::max(rect.Height, 1e-6f);
  double x0, y0, x1, y1;
  // Two rectangles meet when they overlap or touch, as Qt's clipper finds.
  if (std::isfinite(x + w + y + h) && cornersOf(m_path, x0, y0, x1, y1))
    return std::max(x0, x) <= std::min(x1, x + w) && std::max(y0, y) <= std::min(y1, y + h);
  QPainterPath box;
  box.addRect(x, y, w, h);
  return QtConvert::ToQt(m_path).intersects(box);
}

BOOL Region::IsEmpty(const Graphics*) const {
  return !m_infinite && QtConvert::ToQt(m_path).boundingRect().isEmpty();
}

}  // namespace Gdiplus

#include "platform/gdi/Region.h"

#include "QtConvert.h"

namespace Gdiplus {

namespace {
// A rectangle far beyond any drawing, standing for the infinite region in set operations.
QPainterPath everything() {
  QPainterPath path;
  path.addRect(-4.0e7, -4.0e7, 8.0e7, 8.0e7);
  return path;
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
  QPainterPath box;
  box.addRect(rect.X, rect.Y, std::max(rect.Width, 1e-6f), std::max(rect.Height, 1e-6f));
  return QtConvert::ToQt(m_path).intersects(box);
}

BOOL Region::IsEmpty(const Graphics*) const {
  return !m_infinite && QtConvert::ToQt(m_path).boundingRect().isEmpty();
}

}  // namespace Gdiplus

#include "platform/gdi/GraphicsPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

bool isBezier(BYTE type) { return (type & PathPointTypePathTypeMask) == PathPointTypeBezier; }

// Points of one cubic piece, cut until each chord deviates at most `tolerance`.
void flattenBezier(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, double tolerance,
                   std::vector<PointF>& out) {
  const double d1 = std::hypot(p1.X - p0.X, p1.Y - p0.Y) + std::hypot(p2.X - p1.X, p2.Y - p1.Y) +
                    std::hypot(p3.X - p2.X, p3.Y - p2.Y);
  const double wanted = std::ceil(std::sqrt(d1 / std::max(tolerance, 1e-9)));
  const int steps = wanted >= 1 ? int(std::min(wanted, 256.0)) : 1;  // also for a length that is not finite
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.emplace_back(REAL(a * p0.X + b * p1.X + c * p2.X + d * p3.X), REAL(a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y));
  }
}
}  // namespace

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, int count, FillMode fillMode)
    : m_fillMode(fillMode) {
  if (!points || !types || count <= 0) return;
  m_points.assign(points, points + count);
  m_types.assign(types, types + count);
  m_types[0] = BYTE(m_types[0] & PathPointTypeCloseSubpath);
  m_newFigure = (m_types.back() & PathPointTypeCloseSubpath) != 0;
}

Status GraphicsPath::Reset() {
  m_points.clear();
  m_types.clear();
  m_newFigure = true;
  m_fillMode = FillModeAlternate;
  return Ok;
}

void GraphicsPath::addPoint(const PointF& p, BYTE type) {
  if (m_newFigure) {
    type = PathPointTypeStart;
    m_newFigure = false;
  }
  m_points.push_back(p);
  m_types.push_back(type);
}

Status GraphicsPath::CloseFigure() {
  if (!m_types.empty()) m_types.back() |= PathPointTypeCloseSubpath;
  m_newFigure = true;
  return Ok;
}

Status GraphicsPath::CloseAllFigures() {
  for (size_t i = 1; i < m_types.size(); ++i)
    if ((m_types[i] & PathPointTypePathTypeMask) == PathPointTypeStart) m_types[i - 1] |= PathPointTypeCloseSubpath;
  return CloseFigure();
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  const PointF points[2] = {{x1, y1}, {x2, y2}};
  return AddLines(points, 2);
}

Status GraphicsPath::AddLines(const PointF* points, int count) {
  if (!points || count <= 0) return InvalidParameter;
  for (int i = 0; i < count; ++i) {
    if (i == 0 && !m_newFigure && !m_points.empty() && m_points.back() == points[0]) continue;
    addPoint(points[i], PathPointTypeLine);
  }
  return Ok;
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  const PointF points[4] = {p1, p2, p3, p4};
  return AddBeziers(points, 4);
}

Status GraphicsPath::AddBeziers(const PointF* points, int count) {
  if (!points || count < 4 || (count - 1) % 3 != 0) return InvalidParameter;
  if (m_newFigure || m_points.empty() || !(m_points.back() == points[0])) addPoint(points[0], PathPointTypeLine);
  for (int i = 1; i < count; ++i) addPoint(points[i], PathPointTypeBezier);
  return Ok;
}

// GDI+ angles are measured on the ellipse as seen (y downwards, clockwise); each piece of at most
// 90 degrees becomes one cubic with the usual 4/3·tan(θ/4) handles.
void GraphicsPath::addArcPoints(const RectF& r, double startAngle, double sweepAngle, bool continueFigure) {
  const double rx = r.Width / 2.0, ry = r.Height / 2.0, cx = r.X + rx, cy = r.Y + ry;
  auto param = [&](double angle) {
    const double a = angle * kDegree;
    double t = std::atan2(rx * std::sin(a), ry * std::cos(a));
    while (t - a > std::numbers::pi) t -= 2 * std::numbers::pi;
    while (a - t > std::numbers::pi) t += 2 * std::numbers::pi;
    return t;
  };
  sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
  const double t0 = param(startAngle), t1 = std::abs(sweepAngle) >= 360 ? t0 + sweepAngle * kDegree
                                                                          : param(startAngle + sweepAngle);
  const int pieces = std::max(1, int(std::ceil(std::abs(t1 - t0) / (std::numbers::pi / 2) - 1e-9)));
  const double step = (t1 - t0) / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
  auto at = [&](double t) { return PointF(REAL(cx + rx * std::cos(t)), REAL(cy + ry * std::sin(t))); };
  const PointF start = at(t0);
  if (!continueFigure || m_newFigure || m_points.empty() || !(m_points.back() == start))
    addPoint(start, PathPointTypeLine);
  for (int i = 0; i < pieces; ++i) {
    const double a = t0 + i * step, b = a + step;
    addPoint(PointF(REAL(cx + rx * (std::cos(a) - k * std::sin(a))), REAL(cy + ry * (std::sin(a) + k * std::cos(a)))),
             PathPointTypeBezier);
    addPoint(PointF(REAL(cx + rx * (std::cos(b) + k * std::sin(b))), REAL(cy + ry * (std::sin(b) - k * std::cos(b)))),
             PathPointTypeBezier);
    addPoint(at(b), PathPointTypeBezier);
  }
}

Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle) {
  if (rect.Width <= 0 || rect.Height <= 0) return InvalidParameter;
  addArcPoints(rect, startAngle, sweepAngle, true);
  return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& r) {
  if (r.Width < 0 || r.Height < 0) return InvalidParameter;
  // Most such paths are the one rectangle: its room at once rather than as the points come.
  if (m_points.empty()) {
    m_points.reserve(4);
    m_types.reserve(4);
  }
  StartFigure();
  const PointF points[4] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
  for (const PointF& p : points) addPoint(p, PathPointTypeLine);
  return CloseFigure();
}

Status GraphicsPath::AddRectangles(const RectF* rects, int count) {
  if (!rects || count <= 0) return InvalidParameter;
  for (int i = 0; i < count; ++i) AddRectangle(rects[i]);
  return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect) {
  if (rect.Width <= 0 || rect.Height <= 0) return InvalidParameter;
  StartFigure();
  addArcPoints(rect, 0, 360, false);
  return CloseFigure();
}

Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle) {
  if (rect.Width <= 0 || rect.Height <= 0) return InvalidParameter;
  StartFigure();
  addPoint(PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2), PathPointTypeLine);
  addArcPoints(rect, startAngle, sweepAngle, true);
  return CloseFigure();
}

Status GraphicsPath::AddPolygon(const PointF* points, int count) {
  if (!points || count < 2) return InvalidParameter;
  StartFigure();
  for (int i = 0; i < count; ++i) addPoint(points[i], PathPointTypeLine);
  return CloseFigure();
}

Status GraphicsPath::AddPath(const GraphicsPath* path, bool connect) {
  if (!path) return InvalidParameter;
  for (size_t i = 0; i < path->m_points.size(); ++i) {
    BYTE type = path->m_types[i];
    if (i == 0 && connect && !m_newFigure) type = PathPointTypeLine | (type & PathPointTypeCloseSubpath);
    else if ((type & PathPointTypePathTypeMask) == PathPointTypeStart) m_newFigure = true;
    addPoint(path->m_points[i], type);
    if (type & PathPointTypeCloseSubpath) m_newFigure = true;
  }
  return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
  if (!matrix) return Ok;
  return matrix->TransformPoints(m_points.data(), int(m_points.size()));
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const void*) const {
  if (!bounds) return InvalidParameter;
  *bounds = RectF();
  if (m_points.empty()) return Ok;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const PointF& p : m_points) {
    double x = p.X, y = p.Y;
    if (matrix) matrix->Map(p.X, p.Y, x, y);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  *bounds = RectF(REAL(x0), REAL(y0), REAL(x1 - x0), REAL(y1 - y0));
  return Ok;
}

Status GraphicsPath::GetPathPoints(PointF* points, int count) const {
  if (!points || count < GetPointCount()) return InsufficientBuffer;
  std::copy(m_points.begin(), m_points.end(), points);
  return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, int count) const {
  if (!types || count < GetPointCount()) return InsufficientBuffer;
  std::copy(m_types.begin(), m_types.end(), types);
  return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* point) const {
  if (!point || m_points.empty()) return InvalidParameter;
  *point = m_points.back();
  return Ok;
}

std::vector<std::vector<PointF>> GraphicsPath::Flattened(double tolerance, std::vector<bool>* closed) const {
  std::vector<std::vector<PointF>> figures;
  if (closed) closed->clear();
  for (size_t i = 0; i < m_points.size(); ++i) {
    const BYTE type = m_types[i];
    if ((type & PathPointTypePathTypeMask) == PathPointTypeStart || figures.empty()) {
      figures.emplace_back();
      if (closed) closed->push_back(false);
      figures.back().push_back(m_points[i]);
    } else if (isBezier(type) && i + 2 < m_points.size()) {
      flattenBezier(m_points[i - 1], m_points[i], m_points[i + 1], m_points[i + 2], tolerance, figures.back());
      i += 2;
    } else {
      figures.back().push_back(m_points[i]);
    }
    if ((m_types[i] & PathPointTypeCloseSubpath) && closed) closed->back() = true;
  }
  return figures;
}

// Crossing count or winding number of the flattened figures, every figure taken as closed.
bool GraphicsPath::IsVisible(REAL x, REAL y) const {
  int winding = 0, crossings = 0;
  for (const auto& figure : Flattened(0.01)) {
    for (size_t i = 0; i < figure.size(); ++i) {
      const PointF& a = figure[i];
      const PointF& b = figure[(i + 1) % figure.size()];
      if ((a.Y <= y) == (b.Y <= y)) continue;
      const double t = (y - a.Y) / (double(b.Y) - a.Y);
      if (a.X + t * (double(b.X) - a.X) > x) {
        ++crossings;
        winding += b.Y > a.Y ? 1 : -1;
      }
    }
  }
  return m_fillMode == FillModeWinding ? winding != 0 : (crossings & 1) != 0;
}

}  // namespace Gdiplus

#include "platform/gdi/PathGradientBrush.h"

namespace Gdiplus {

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : Brush(BrushTypePathGradient) {
  if (!path) return;
  std::vector<PointF> points;
  for (const auto& figure : path->Flattened(0.001)) points.insert(points.end(), figure.begin(), figure.end());
  setBoundary(std::move(points));
}

PathGradientBrush::PathGradientBrush(const PointF* points, int count, WrapMode) : Brush(BrushTypePathGradient) {
  if (points && count > 0) setBoundary(std::vector<PointF>(points, points + count));
}

// The centre point defaults to the centroid of the boundary points.
void PathGradientBrush::setBoundary(std::vector<PointF> points) {
  m_boundary = std::move(points);
  double x = 0, y = 0;
  for (const PointF& p : m_boundary) x += p.X, y += p.Y;
  if (!m_boundary.empty()) m_centerPoint = PointF(REAL(x / m_boundary.size()), REAL(y / m_boundary.size()));
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, int* count) {
  if (!colors || !count || *count <= 0 || *count > GetPointCount()) return InvalidParameter;
  m_surround.assign(colors, colors + *count);
  return Ok;
}

}  // namespace Gdiplus

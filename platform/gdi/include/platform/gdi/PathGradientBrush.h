#pragma once
// A gradient from the centre colour at the centre point to the surround colours on the boundary.
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/GraphicsPath.h"

namespace Gdiplus {

class PathGradientBrush : public Brush {
public:
  explicit PathGradientBrush(const GraphicsPath* path);
  PathGradientBrush(const PointF* points, int count, WrapMode wrap = WrapModeClamp);
  Brush* Clone() const override { return new PathGradientBrush(*this); }
  Status SetCenterColor(const Color& color) { m_center = color; return Ok; }
  Status GetCenterColor(Color* color) const { if (!color) return InvalidParameter; *color = m_center; return Ok; }
  Status SetCenterPoint(const PointF& point) { m_centerPoint = point; return Ok; }
  Status GetCenterPoint(PointF* point) const { if (!point) return InvalidParameter; *point = m_centerPoint; return Ok; }
  // As GDI+: at most one colour per boundary point; `count` gives back how many were taken.
  Status SetSurroundColors(const Color* colors, int* count);
  int GetPointCount() const { return int(m_boundary.size()); }

  const std::vector<PointF>& Boundary() const { return m_boundary; }
  const std::vector<Color>& SurroundColors() const { return m_surround; }
  const Color& CenterColor() const { return m_center; }
  PointF CenterPoint() const { return m_centerPoint; }

private:
  void setBoundary(std::vector<PointF> points);

  std::vector<PointF> m_boundary;
  std::vector<Color> m_surround{Color(Color::White)};
  Color m_center{Color::Black};
  PointF m_centerPoint;
};

}  // namespace Gdiplus

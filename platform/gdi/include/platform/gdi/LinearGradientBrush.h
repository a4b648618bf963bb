#pragma once
// A two-colour gradient along the line from the start to the end point, tiled beyond it.
#include "platform/gdi/Brush.h"
#include "platform/gdi/Matrix.h"

namespace Gdiplus {

class LinearGradientBrush : public Brush {
public:
  LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
  LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
  Brush* Clone() const override { return new LinearGradientBrush(*this); }
  Status SetWrapMode(WrapMode mode) { m_wrap = mode; return Ok; }
  WrapMode GetWrapMode() const { return m_wrap; }
  Status GetLinearColors(Color* colors) const;
  Status SetLinearColors(const Color& c1, const Color& c2) { m_c1 = c1; m_c2 = c2; return Ok; }
  Status GetRectangle(RectF* rect) const;
  Status SetTransform(const Matrix* m) { if (m) m_transform = *m; return Ok; }
  Status GetTransform(Matrix* m) const { if (!m) return InvalidParameter; *m = m_transform; return Ok; }

  // The gradient axis in brush space: colour 1 at Start, colour 2 at End.
  PointF Start() const { return m_p1; }
  PointF End() const { return m_p2; }
  const Color& Color1() const { return m_c1; }
  const Color& Color2() const { return m_c2; }
  const Matrix& Transform() const { return m_transform; }

private:
  PointF m_p1, m_p2;
  Color m_c1, m_c2;
  RectF m_rect;
  WrapMode m_wrap = WrapModeTile;
  Matrix m_transform;
};

}  // namespace Gdiplus

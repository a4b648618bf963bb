#include "platform/gdi/LinearGradientBrush.h"

#include <cmath>

namespace Gdiplus {

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : Brush(BrushTypeLinearGradient), m_p1(p1), m_p2(p2), m_c1(c1), m_c2(c2),
      m_rect(std::fmin(p1.X, p2.X), std::fmin(p1.Y, p2.Y), std::fabs(p2.X - p1.X), std::fabs(p2.Y - p1.Y)) {}

// The diagonal modes run along the rectangle's diagonal direction but, as in GDI+, with the colour
// lines parallel to the other diagonal, so the corners get the pure colours.
LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), m_c1(c1), m_c2(c2), m_rect(r) {
  switch (mode) {
    case LinearGradientModeVertical: m_p1 = PointF(r.X, r.Y); m_p2 = PointF(r.X, r.GetBottom()); break;
    case LinearGradientModeHorizontal: m_p1 = PointF(r.X, r.Y); m_p2 = PointF(r.GetRight(), r.Y); break;
    case LinearGradientModeForwardDiagonal:
    case LinearGradientModeBackwardDiagonal: {
      const double w = r.Width, h = r.Height, d = w * w + h * h;
      const double ux = d > 0 ? w * h * h / d : 0, uy = d > 0 ? h * w * w / d : 0;
      if (mode == LinearGradientModeForwardDiagonal) {
        const double cx = r.X + w / 2, cy = r.Y + h / 2;
        m_p1 = PointF(REAL(cx - ux), REAL(cy - uy));
        m_p2 = PointF(REAL(cx + ux), REAL(cy + uy));
      } else {
        const double cx = r.X + w / 2, cy = r.Y + h / 2;
        m_p1 = PointF(REAL(cx + ux), REAL(cy - uy));
        m_p2 = PointF(REAL(cx - ux), REAL(cy + uy));
      }
      break;
    }
  }
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const {
  if (!colors) return InvalidParameter;
  colors[0] = m_c1;
  colors[1] = m_c2;
  return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const {
  if (!rect) return InvalidParameter;
  *rect = m_rect;
  return Ok;
}

}  // namespace Gdiplus

#include "platform/gdi/Matrix.h"

#include <cmath>
#include <numbers>

namespace Gdiplus {

Matrix::Matrix(const RectF& rect, const PointF* p) {
  if (!p || rect.Width == 0 || rect.Height == 0) return;
  const double sx = (double(p[1].X) - p[0].X) / rect.Width, sy = (double(p[1].Y) - p[0].Y) / rect.Width;
  const double tx = (double(p[2].X) - p[0].X) / rect.Height, ty = (double(p[2].Y) - p[0].Y) / rect.Height;
  m_e = {sx, sy, tx, ty, p[0].X - sx * rect.X - tx * rect.Y, p[0].Y - sy * rect.X - ty * rect.Y};
}

Status Matrix::GetElements(REAL* out) const {
  if (!out) return InvalidParameter;
  for (int i = 0; i < 6; ++i) out[i] = REAL(m_e[i]);
  return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  m_e = {m11, m12, m21, m22, dx, dy};
  return Ok;
}

Matrix Matrix::Then(const Matrix& a, const Matrix& b) {
  const auto& x = a.m_e;
  const auto& y = b.m_e;
  return Matrix(x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                x[2] * y[1] + x[3] * y[3], x[4] * y[0] + x[5] * y[2] + y[4], x[4] * y[1] + x[5] * y[3] + y[5]);
}

void Matrix::apply(const Matrix& m, MatrixOrder order) {
  *this = order == MatrixOrderPrepend ? Then(m, *this) : Then(*this, m);
}

Status Matrix::Multiply(const Matrix* other, MatrixOrder order) {
  if (!other) return InvalidParameter;
  apply(*other, order);
  return Ok;
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order) {
  apply(Matrix(1, 0, 0, 1, dx, dy), order);
  return Ok;
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order) {
  apply(Matrix(sx, 0, 0, sy, 0, 0), order);
  return Ok;
}

Status Matrix::Rotate(REAL degrees, MatrixOrder order) {
  const double a = double(degrees) * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  apply(Matrix(c, s, -s, c, 0, 0), order);
  return Ok;
}

Status Matrix::RotateAt(REAL degrees, const PointF& center, MatrixOrder order) {
  Matrix m(1, 0, 0, 1, -center.X, -center.Y);
  m.Rotate(degrees, MatrixOrderAppend);
  m.Translate(center.X, center.Y, MatrixOrderAppend);
  apply(m, order);
  return Ok;
}

Status Matrix::Shear(REAL sx, REAL sy, MatrixOrder order) {
  apply(Matrix(1, sy, sx, 1, 0, 0), order);
  return Ok;
}

Status Matrix::Invert() {
  const double det = Determinant();
  if (!std::isfinite(det) || std::abs(det) < 1e-300) return InvalidParameter;
  const auto& e = m_e;
  m_e = {e[3] / det, -e[1] / det, -e[2] / det, e[0] / det, (e[2] * e[5] - e[3] * e[4]) / det,
         (e[1] * e[4] - e[0] * e[5]) / det};
  return Ok;
}

Status Matrix::TransformPoints(PointF* points, int count) const {
  if (!points || count < 0) return InvalidParameter;
  for (int i = 0; i < count; ++i) {
    double x, y;
    Map(points[i].X, points[i].Y, x, y);
    points[i] = PointF(REAL(x), REAL(y));
  }
  return Ok;
}

Status Matrix::TransformVectors(PointF* points, int count) const {
  if (!points || count < 0) return InvalidParameter;
  for (int i = 0; i < count; ++i) {
    const double x = points[i].X, y = points[i].Y;
    points[i] = PointF(REAL(m_e[0] * x + m_e[2] * y), REAL(m_e[1] * x + m_e[3] * y));
  }
  return Ok;
}

bool Matrix::IsIdentity() const { return m_e == std::array<double, 6>{1, 0, 0, 1, 0, 0}; }

bool Matrix::IsInvertible() const {
  const double det = Determinant();
  return std::isfinite(det) && std::abs(det) >= 1e-300;
}

double Matrix::ScaleFactor() const { return std::sqrt(std::abs(Determinant())); }

}  // namespace Gdiplus

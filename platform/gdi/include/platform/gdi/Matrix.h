#pragma once
// An affine transform in the GDI+ layout: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
// Held in double precision; the float accessors are those of the GDI+ interface.
#include <array>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class Matrix {
public:
  Matrix() = default;
  Matrix(double m11, double m12, double m21, double m22, double dx, double dy) : m_e{m11, m12, m21, m22, dx, dy} {}
  // The transform that maps `rect` onto the parallelogram of the three points (top-left, top-right, bottom-left).
  Matrix(const RectF& rect, const PointF* points);

  Matrix* Clone() const { return new Matrix(*this); }
  Status GetElements(REAL* out) const;
  Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  REAL OffsetX() const { return REAL(m_e[4]); }
  REAL OffsetY() const { return REAL(m_e[5]); }
  Status Reset() { *this = Matrix(); return Ok; }
  Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
  Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status Rotate(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
  Status RotateAt(REAL degrees, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
  Status Shear(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status Invert();
  Status TransformPoints(PointF* points, int count = 1) const;
  Status TransformVectors(PointF* points, int count = 1) const;
  bool IsIdentity() const;
  bool IsInvertible() const;
  Status GetLastStatus() const { return Ok; }

  // Double-precision access for the drawing layer.
  const std::array<double, 6>& Elements() const& { return m_e; }
  // A temporary matrix hands out a copy, so a reference bound to the result outlives nothing.
  std::array<double, 6> Elements() const&& { return m_e; }
  void Map(double x, double y, double& outX, double& outY) const {
    outX = m_e[0] * x + m_e[2] * y + m_e[4];
    outY = m_e[1] * x + m_e[3] * y + m_e[5];
  }
  double Determinant() const { return m_e[0] * m_e[3] - m_e[1] * m_e[2]; }
  // The length a unit length becomes on average (square root of the area scale).
  double ScaleFactor() const;
  // a * b: first `a`, then `b`.
  static Matrix Then(const Matrix& a, const Matrix& b);
  friend bool operator==(const Matrix&, const Matrix&) = default;

private:
  void apply(const Matrix& m, MatrixOrder order);
  std::array<double, 6> m_e{1, 0, 0, 1, 0, 0};
};

}  // namespace Gdiplus

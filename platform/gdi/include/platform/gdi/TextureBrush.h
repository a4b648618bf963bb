#pragma once
// Tiles of an image, one image pixel per world unit before the brush transform.
#include <memory>

#include "platform/gdi/Brush.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Matrix.h"

namespace Gdiplus {

class TextureBrush : public Brush {
public:
  explicit TextureBrush(const Image* image, WrapMode wrap = WrapModeTile);
  TextureBrush(const TextureBrush& other);
  Brush* Clone() const override { return new TextureBrush(*this); }
  Status SetTransform(const Matrix* m) { if (m) m_transform = *m; return Ok; }
  Status GetTransform(Matrix* m) const { if (!m) return InvalidParameter; *m = m_transform; return Ok; }
  Status ResetTransform() { m_transform.Reset(); return Ok; }
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) { return m_transform.Translate(dx, dy, order); }
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) { return m_transform.Scale(sx, sy, order); }
  Status MultiplyTransform(const Matrix* m, MatrixOrder order = MatrixOrderPrepend) { return m_transform.Multiply(m, order); }
  Status SetWrapMode(WrapMode wrap) { m_wrap = wrap; return Ok; }
  WrapMode GetWrapMode() const { return m_wrap; }
  Image* GetImage() const { return m_image ? m_image->Clone() : nullptr; }

  const Image* ImageRef() const { return m_image.get(); }
  const Matrix& Transform() const { return m_transform; }

private:
  std::unique_ptr<Image> m_image;
  WrapMode m_wrap;
  Matrix m_transform;
};

}  // namespace Gdiplus

#pragma once
// Colour adjustment of drawn images; the alpha factor of the colour matrix (m[3][3]) is applied.
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class ImageAttributes {
public:
  Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags = ColorMatrixFlagsDefault,
                        ColorAdjustType = ColorAdjustTypeDefault) {
    if (!matrix) return InvalidParameter;
    m_alpha = matrix->m[3][3];
    return Ok;
  }
  Status ClearColorMatrix(ColorAdjustType = ColorAdjustTypeDefault) { m_alpha = 1; return Ok; }
  Status SetWrapMode(WrapMode, const Color& = Color(), BOOL = FALSE) { return Ok; }
  REAL Alpha() const { return m_alpha; }

private:
  REAL m_alpha = 1;
};

}  // namespace Gdiplus

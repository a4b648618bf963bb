#pragma once
// An arrowhead cap: a triangle `height` long and `width` wide in pen widths, its back edge pulled
// towards the tip by the middle inset.
#include "platform/gdi/CustomLineCap.h"

namespace Gdiplus {

class AdjustableArrowCap : public CustomLineCap {
public:
  AdjustableArrowCap(REAL height, REAL width, BOOL isFilled = TRUE)
      : m_height(height), m_width(width), m_filled(isFilled != 0) {}
  CustomLineCap* Clone() const override { return new AdjustableArrowCap(*this); }
  Status SetHeight(REAL h) { m_height = h; return Ok; }
  Status SetWidth(REAL w) { m_width = w; return Ok; }
  Status SetMiddleInset(REAL inset) { m_inset = inset; return Ok; }
  Status SetFillState(BOOL filled) { m_filled = filled != 0; return Ok; }
  REAL GetHeight() const { return m_height; }
  REAL GetWidth() const { return m_width; }
  REAL GetMiddleInset() const { return m_inset; }
  BOOL IsFilled() const { return m_filled; }

private:
  REAL m_height, m_width, m_inset = 0;
  bool m_filled;
};

}  // namespace Gdiplus

#pragma once
#include "platform/gdi/Brush.h"

namespace Gdiplus {

class SolidBrush : public Brush {
public:
  explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}
  Brush* Clone() const override { return new SolidBrush(*this); }
  Status GetColor(Color* color) const { if (!color) return InvalidParameter; *color = m_color; return Ok; }
  Status SetColor(const Color& color) { m_color = color; return Ok; }
  const Color& GetColorValue() const { return m_color; }

private:
  Color m_color;
};

}  // namespace Gdiplus

#pragma once
// A pattern of 8 x 8 device pixels in the fore colour over the back colour.
#include "platform/gdi/Brush.h"

namespace Gdiplus {

class HatchBrush : public Brush {
public:
  HatchBrush(HatchStyle style, const Color& fore, const Color& back = Color(Color::Black))
      : Brush(BrushTypeHatchFill), m_style(style), m_fore(fore), m_back(back) {}
  Brush* Clone() const override { return new HatchBrush(*this); }
  HatchStyle GetHatchStyle() const { return m_style; }
  Status GetForegroundColor(Color* c) const { if (!c) return InvalidParameter; *c = m_fore; return Ok; }
  Status GetBackgroundColor(Color* c) const { if (!c) return InvalidParameter; *c = m_back; return Ok; }
  const Color& Fore() const { return m_fore; }
  const Color& Back() const { return m_back; }

private:
  HatchStyle m_style;
  Color m_fore, m_back;
};

}  // namespace Gdiplus

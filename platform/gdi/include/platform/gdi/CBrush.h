#pragma once
// A GDI brush: solid, hatched or hollow.
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

class CBrush : public CGdiObject {
public:
  CBrush() : CGdiObject(Kind::Brush) {}
  explicit CBrush(COLORREF color) : CBrush() { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) : CBrush() { CreateHatchBrush(hatch, color); }
  bool CreateSolidBrush(COLORREF color) { m_brush = LOGBRUSH{BS_SOLID, color, 0}; return created(true); }
  bool CreateHatchBrush(int hatch, COLORREF color) { m_brush = LOGBRUSH{BS_HATCHED, color, uintptr_t(hatch)}; return created(true); }
  bool CreateBrushIndirect(const LOGBRUSH* brush) { if (!brush) return false; m_brush = *brush; return created(true); }
  const LOGBRUSH& Brush() const { return m_brush; }

private:
  LOGBRUSH m_brush{BS_SOLID, 0xFFFFFF, 0};
};

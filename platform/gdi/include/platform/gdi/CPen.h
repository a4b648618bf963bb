#pragma once
// A GDI pen. Cosmetic pens are drawn one device pixel wide; geometric pens (PS_GEOMETRIC) are
// `width` logical units wide with their end-cap and join styles; PS_USERSTYLE takes its dash and
// gap lengths in logical units.
#include <vector>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

class CPen : public CGdiObject {
public:
  CPen() : CGdiObject(Kind::Pen) {}
  CPen(DWORD style, int width, COLORREF color) : CPen() { CreatePen(style, width, color); }
  CPen(DWORD style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr) : CPen() {
    CreatePen(style, width, brush, styleCount, styles);
  }
  bool CreatePen(DWORD style, int width, COLORREF color);
  bool CreatePen(DWORD style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);

  DWORD Style() const { return m_style; }
  int Width() const { return m_width; }
  const LOGBRUSH& Brush() const { return m_brush; }
  const std::vector<DWORD>& UserStyle() const { return m_userStyle; }

private:
  DWORD m_style = PS_SOLID;
  int m_width = 0;
  LOGBRUSH m_brush;
  std::vector<DWORD> m_userStyle;
};

#include "platform/gdi/CPen.h"

// A pen of CreatePen wider than one unit is a geometric pen with round caps and joins.
bool CPen::CreatePen(DWORD style, int width, COLORREF color) {
  m_style = (width > 1 ? PS_GEOMETRIC : PS_COSMETIC) | (style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK));
  m_width = width > 1 ? width : (width < 0 ? 0 : width);
  m_brush = LOGBRUSH{BS_SOLID, color, 0};
  m_userStyle.clear();
  return created(true);
}

bool CPen::CreatePen(DWORD style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
  if (!brush || styleCount < 0 || styleCount > 16 || (styleCount > 0 && !styles)) return created(false);
  if ((style & PS_STYLE_MASK) == PS_USERSTYLE && styleCount == 0) return created(false);
  m_style = style;
  m_width = (style & PS_TYPE_MASK) == PS_GEOMETRIC ? width : 1;
  m_brush = *brush;
  m_userStyle.assign(styles, styles + styleCount);
  return created(true);
}

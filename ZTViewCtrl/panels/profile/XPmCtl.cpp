#include "panels/profile/XPmCtl.h"

#include <cstdlib>
#include <string>

#include "platform/SysColors.h"

CRect CXPmCtl::boxRect(const CRect& cell) const {
  if (cell.Width() < 13 || cell.Height() <= 12) return CRect();
  const int x0 = cell.left + cell.Width() / 2 - 5, y0 = cell.top + cell.Height() / 2 - 5;
  switch (m_align) {
    case kTop: return CRect(x0, cell.top + 5, x0 + 9, cell.top + 14);
    case kBottom: return CRect(x0, cell.bottom - 14, x0 + 9, cell.bottom - 5);
    case kLeft: return CRect(cell.left, y0, cell.left + 9, y0 + 9);
    case kRight: return CRect(cell.right - 9, y0, cell.right, y0 + 9);
    default: return CRect(x0, y0, x0 + 9, y0 + 9);
  }
}

void CXPmCtl::Draw(CDC* dc, const CRect& rect, ROWCOL, ROWCOL, const CGXStyle& style) {
  const CRect box = boxRect(rect);
  if (box.IsRectEmpty()) return;
  const int state = std::atoi(ToUtf8(style.GetValueRef().str()).c_str());
  if (state == 0) {
    const CRect wider(rect.left, rect.top, rect.right + 1, rect.bottom);
    dc->FillSolidRect(&wider, GetSysColor(COLOR_BTNFACE));
    return;
  }
  dc->FillSolidRect(&rect, style.GetInterior());
  dc->Rectangle(&box);
  const int cx = box.left + box.Width() / 2, cy = box.top + box.Height() / 2;
  dc->MoveTo(cx - 2, cy);
  dc->LineTo(cx + 3, cy);
  if (state == 2) {
    dc->MoveTo(cx, cy - 2);
    dc->LineTo(cx, cy + 3);
  }
}

#include "panels/PrfCellCtl.h"

#include <algorithm>

#include "panels/PrfItem.h"
#include "panels/ProfileCtl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/grid/GridWordWrap.h"

CPrfCellCtl::CPrfCellCtl(CProfileCtl* grid) : CGXEditControl(grid, kId), m_profileGrid(grid) {}

void CPrfCellCtl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CPrfItem* item = m_profileGrid->GetItem(row);
  const bool valueCell = item && (col == CProfileCtl::kValueColumn || item->IsFullWidth());
  if (!valueCell || item->IconsWidth() == 0) return CGXEditControl::Draw(dc, rect, row, col, style);
  // The ground first, then the text in the room the icons leave it.
  CGXStyle ground = style;
  ground.SetValue(CString());
  CGXEditControl::Draw(dc, rect, row, col, ground);
  const LOGFONT logfont = style.GetPixelFont();
  CFont font;
  font.CreateFontIndirect(&logfont);
  const int saved = dc->SaveDC();
  dc->SelectObject(&font);
  int width = 0;
  const CRect room(rect.left + kGridTextMargin, rect.top, rect.right - kGridTextMargin, rect.bottom);
  for (const CString& line : GridTextLines(dc, style.GetValueRef(), style.GetWrapText(), room.Width() - item->IconsWidth()))
    width = std::max(width, int(dc->GetTextExtent(line.GetString(), line.GetLength()).cx));
  dc->RestoreDC(saved);
  const UINT horz = style.GetHorizontalAlignment();
  const int left = horz & DT_RIGHT ? room.right - width : horz & DT_CENTER ? room.left + (room.Width() - width) / 2 : room.left;
  const CRect content = item->PlaceContent(rect, CRect(left, rect.top, left + width, rect.bottom));
  item->DrawIcons(dc, rect, content);
  CGXStyle text = style;
  text.SetHorizontalAlignment(DT_LEFT);
  for (GXBorderType side : {gxBorderLeft, gxBorderTop, gxBorderRight, gxBorderBottom}) text.SetBorders(side, CGXPen(PS_NULL, 0, 0));
  const CRect place(content.left - kGridTextMargin, rect.top, std::min(rect.right, content.right + kGridTextMargin + 1), rect.bottom);
  CGXEditControl::Draw(dc, place, row, col, text);
}

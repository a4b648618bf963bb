#include "panels/PrfPictureCell.h"

#include "panels/PrfItem.h"
#include "panels/ProfileCtl.h"

CPrfPictureCell::CPrfPictureCell(CProfileCtl* grid) : CGXControl(grid), m_profileGrid(grid) {}

void CPrfPictureCell::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXStyle ground = style;
  ground.SetValue(CString());
  CGXControl::Draw(dc, rect, row, col, ground);
  if (CPrfItem* item = m_profileGrid->GetItem(row); item && !item->IsHidden()) item->DrawPicture(dc, rect);
}

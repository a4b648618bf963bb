#include "ZTViewCtrl/StatusBar.h"

#include "platform/SysColors.h"
#include "platform/ui/ScrollView.h"

BEGIN_MESSAGE_MAP(CZTStatusBar, SECStatusBar)
ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
END_MESSAGE_MAP()

void CZTStatusBar::UpdateItemStyle() {
  const int last = GetCount() - 1;
  for (int i = 0; i < last; ++i)
    if (GetItemID(i) != ID_SEPARATOR) SetPaneStyle(i, SBPS_OWNERDRAW | SBPS_NOBORDERS);
  if (last >= 0) SetPaneStyle(last, SBPS_OWNERDRAW);
}

COLORREF CZTStatusBar::FrameColor(COLORREF shadow) {
  COLORREF color = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channel = int((shadow >> shift) & 0xFF);
    color |= COLORREF(channel >= 220 ? 255 : channel + 35) << shift;
  }
  return color;
}

LRESULT CZTStatusBar::OnEraseBkgnd(WPARAM dc, LPARAM) {
  CRect client;
  GetClientRect(&client);
  reinterpret_cast<CDC*>(dc)->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CZTStatusBar::DrawItem(DRAWITEMSTRUCT* item) {
  CDC& dc = *CDC::FromHandle(item->hDC);
  const int index = int(item->itemID);
  const bool last = index == GetCount() - 1;
  CRect pane(item->rcItem);
  CRect grown = pane;
  grown.InflateRect(2, 2);
  dc.SetBkMode(TRANSPARENT);
  dc.IntersectClipRect(&grown);
  if (index >= GetCount() - 2) dc.FillSolidRect(&grown, GetSysColor(COLOR_BTNFACE));
  const CRect border(pane.left - 1, pane.top - 1, pane.right + (last ? 0 : 1), pane.bottom - 1);
  const COLORREF frame = FrameColor(GetSysColor(COLOR_BTNSHADOW));
  dc.FillSolidRect(border.left, border.top, border.Width(), 1, frame);
  dc.FillSolidRect(border.left, border.bottom - 1, border.Width(), 1, frame);
  dc.FillSolidRect(border.left, border.top, 1, border.Height(), frame);
  dc.FillSolidRect(border.right - 1, border.top, 1, border.Height(), frame);
  if (GetPaneStyle(index) & SBPS_DISABLED) return;
  const CString text = GetPaneText(index);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc.TextOut(pane.left + 2, pane.top, text.GetString(), text.GetLength());
}

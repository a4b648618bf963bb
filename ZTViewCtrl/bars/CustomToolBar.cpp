#include "ZTViewCtrl/CustomToolBar.h"

#include <QWidget>

#include "ZTViewCtrl/ZTDockContext.h"

CZTCustomToolBar::CZTCustomToolBar() { SetBorders(1, 1); }

void CZTCustomToolBar::SetBorders(int top, int bottom) {
  m_cyTopBorder = top;
  m_cyBottomBorder = bottom;
  m_bHorzDirty = m_bVertDirty = m_bFloatDirty = TRUE;
}

void CZTCustomToolBar::OnBarFloat() { SetBorders(2, 3); }

void CZTCustomToolBar::OnBarDock() { SetBorders(1, 1); }

INT_PTR CZTCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  QWidget* child = GetSafeHwnd() ? GetSafeHwnd()->childAt(point.x, point.y) : nullptr;
  for (; child && child != GetSafeHwnd(); child = child->parentWidget()) {
    const CWnd* wnd = CWnd::FromHandle(child);
    if (!wnd) continue;
    const QPoint at = child->mapTo(GetSafeHwnd(), QPoint(0, 0));
    info->hwnd = GetSafeHwnd();
    info->uId = UINT_PTR(wnd->GetDlgCtrlID());
    info->rect = RECT{at.x(), at.y(), at.x() + child->width(), at.y() + child->height()};
    info->lpszText = SECToolTipText(UINT(wnd->GetDlgCtrlID()));
    return wnd->GetDlgCtrlID();
  }
  return CZTToolBarBase::OnToolHitTest(point, info);
}

void CZTCustomToolBar::EnableDocking(DWORD dockStyle) {
  if (!m_pDockContext) m_pDockContext = new CZTDockContext(this);
  CControlBar::EnableDocking(dockStyle);
}

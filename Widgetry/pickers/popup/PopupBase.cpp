#include "Widgetry/PopupBase.h"

#include <QApplication>
#include <algorithm>
#include <QWidget>

#include "dialogs/controls/MonitorWorkRect.h"
#include "platform/SysColors.h"
#include "platform/ui/PaintDC.h"

BEGIN_MESSAGE_MAP(CPopupBase, CWnd)
ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
ON_MESSAGE(UM_DESTROY, OnDestroyPopup)
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CPopupBase::CreatePopup(const CRect& rect, CWnd* parent, bool child, bool visible) {
  if (child) return Create(nullptr, u"", WS_CHILD | (visible ? WS_VISIBLE : 0), rect, parent, 0);
  if (!CreatePopupWindow(rect, parent, visible)) return FALSE;
  NoteOwnerActivation(parent);
  return TRUE;
}

void CPopupBase::NoteOwnerActivation(CWnd* parent) {
  bool active = false;
  if (QWidget* foreground = QApplication::activeWindow(); foreground && parent && parent->GetSafeHwnd()) {
    active = foreground == parent->GetSafeHwnd()->window();
    if (!active) {
      // Another of the owner's windows in front asks the owner's state.
      CWnd* front = CWnd::FromHandle(foreground);
      if (front && front != this && foreground->parentWidget() &&
          foreground->parentWidget()->window() == parent->GetSafeHwnd()->window())
        active = front->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
    }
  }
  SendMessage(WM_FLOATSTATUS, active ? FS_ACTIVATE : FS_DEACTIVATE, 0);
}

LRESULT CPopupBase::OnFloatStatus(WPARAM flags, LPARAM) {
  if (flags & (FS_SHOW | FS_HIDE)) ShowWindow((flags & FS_HIDE) ? SW_HIDE : SW_SHOWNA);
  if (flags & (FS_ENABLE | FS_DISABLE)) EnableWindow((flags & FS_ENABLE) != 0);
  if (flags & (FS_ACTIVATE | FS_DEACTIVATE)) SendMessage(WM_NCACTIVATE, (flags & FS_ACTIVATE) != 0, 0);
  return (flags & FS_SYNCACTIVE) != 0;
}

LRESULT CPopupBase::OnDestroyPopup(WPARAM, LPARAM) {
  DestroyWindow();
  return 0;
}

void CPopupBase::OnClose() {
  if (GetSafeHwnd() && IsWindowVisible()) DisposePopup();
}

BOOL CPopupBase::PreTranslateMessage(MSG* message) {
  if (message->message == WM_SYSKEYDOWN || message->message == WM_SYSKEYUP) {
    DisposePopup();
    return TRUE;
  }
  if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) {
    switch (message->wParam) {
      case VK_DOWN:
      case VK_UP:
      case VK_RIGHT:
      case VK_LEFT:
      case VK_ESCAPE:
      case VK_SPACE:
      case VK_RETURN:
        return FALSE;
      default:
        return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(message);
}

CRect CPopupBase::GetMonitorWorkRect(CPoint point) { return ::GetMonitorWorkRect(point); }

void CPopupBase::ClipWindowRect(CRect& rect) {
  const CRect work = GetMonitorWorkRect(rect.TopLeft());
  if (work.IsRectEmpty()) return;
  if (rect.right > work.right) rect.OffsetRect(work.right - rect.right, 0);
  if (rect.left < work.left) rect.OffsetRect(work.left - rect.left, 0);
  if (rect.bottom > work.bottom) rect.OffsetRect(0, -(rect.Height() + 16));
}

BEGIN_MESSAGE_MAP(CPreviewPad, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPreviewPad::getSquareRect(CRect& rect) const {
  GetClientRect(&rect);
  const int side = std::min<int>(rect.Width(), rect.Height());
  const int left = rect.left + (rect.Width() - side) / 2, top = rect.top + (rect.Height() - side) / 2;
  rect = CRect(left, top, left + side, top + side);
}

void CPreviewPad::OnPaint() {
  CPaintDC dc(this);
  CRect area;
  if (m_keepSquare) getSquareRect(area);
  else GetClientRect(&area);
  if (m_edge) {
    dc.FillSolidRect(area.left, area.top, area.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(area.left, area.top, 1, area.Height(), GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(area.left, area.bottom - 1, area.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(area.right - 1, area.top, 1, area.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
    area.DeflateRect(2, 2);
  }
  if (m_previewCB) m_previewCB->drawPreview(&dc, area);
}

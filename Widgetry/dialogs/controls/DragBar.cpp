#include "Widgetry/DragBar.h"

#include <QApplication>
#include <QStyle>

#include "platform/SysColors.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

BEGIN_MESSAGE_MAP(CDragBar, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_PAINT()
END_MESSAGE_MAP()

CDragBar::CDragBar() {
  const int scrollBar = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
  m_gapLeft = m_gapRight = 2 * scrollBar;
}

BOOL CDragBar::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* placeholder = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!placeholder || GetSafeHwnd()) return FALSE;
  CRect place;
  placeholder->GetWindowRect(&place);
  dialog->ScreenToClient(reinterpret_cast<POINT*>(&place.left));
  dialog->ScreenToClient(reinterpret_cast<POINT*>(&place.right));
  placeholder->ShowWindow(SW_HIDE);
  return Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, dialog, UINT(id));
}

CRect CDragBar::PlaceInParent() const {
  CRect place;
  GetWindowRect(&place);
  if (CWnd* parent = GetParent()) {
    CPoint topLeft = place.TopLeft(), bottomRight = place.BottomRight();
    parent->ScreenToClient(&topLeft);
    parent->ScreenToClient(&bottomRight);
    place = CRect(topLeft, bottomRight);
  }
  return place;
}

void CDragBar::OnMove() {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect client;
  parent->GetClientRect(&client);
  parent->SendMessage(WM_SIZE, SIZE_DRAGBAR, MAKELPARAM(client.Width(), client.Height()));
}

void CDragBar::Move(double fraction) {
  m_position = fraction;
  OnMove();
}

void CDragBar::Move(int offset) {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect client;
  parent->GetClientRect(&client);
  if (client.Width() <= 0) return;
  m_position = double(PlaceInParent().left + offset) / client.Width();
  OnMove();
}

void CDragBar::SetDefault(double fraction) {
  m_default = m_position = fraction;
  OnMove();
}

void CDragBar::Release() {
  if (m_captured) {
    ::SetCursor(m_oldCursor);
    if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  }
  m_oldCursor = nullptr;
  m_captured = false;
}

void CDragBar::EndDrag() {
  if (!m_dragging) return;
  m_dragging = false;
  if (!m_live) Move(0);
}

void CDragBar::OnMouseMove(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (!m_dragging) {
    const bool inside = client.PtInRect(point);
    if (inside && !m_captured) {
      SetCapture(GetSafeHwnd());
      m_captured = true;
      m_oldCursor = ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    } else if (!inside && m_captured) {
      Release();
    }
    return;
  }
  CWnd* parent = GetParent();
  if (!parent) return;
  CPoint pointer = point;
  ClientToScreen(&pointer);
  parent->ScreenToClient(&pointer);
  CRect parentClient, place = PlaceInParent();
  parent->GetClientRect(&parentClient);
  const int dx = (pointer.x - m_grab) - place.left;
  // A move that would come nearer than a gap to either edge is not taken at all.
  if (place.left + dx < m_gapLeft || place.right + dx > parentClient.right - m_gapRight) return;
  if (m_live) {
    Move(dx);
  } else {
    MoveWindow(place.left + dx, place.top, place.Width(), place.Height());
    Invalidate();
  }
}

void CDragBar::OnLButtonDown(UINT, CPoint point) {
  m_grab = point.x;
  m_dragging = true;
}

void CDragBar::OnLButtonUp(UINT, CPoint) { EndDrag(); }

LRESULT CDragBar::OnCaptureChanged(WPARAM, LPARAM) {
  Release();
  EndDrag();
  return 0;
}

void CDragBar::OnLButtonDblClk(UINT, CPoint) { Move(m_default); }

void CDragBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int height = client.Height() - 2;
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  // A raised line three pixels wide.
  dc.FillSolidRect(4, 1, 3, 1, light);
  dc.FillSolidRect(4, 1, 1, height, light);
  dc.FillSolidRect(6, 1, 1, height, dark);
  dc.FillSolidRect(4, height, 3, 1, dark);
}

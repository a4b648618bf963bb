#include "ZTViewCtrl/DragTabControl.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include "platform/ui/Docking.h"
#include "platform/ui/Tracker.h"

BEGIN_MESSAGE_MAP(CDragTabControl, SECTabControl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CDragTabControl::GetTabHeight() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1; }

void CDragTabControl::Initialize(DWORD style) {
  m_nStyle = (style & 0x2) ? 6 : (style & 0x4) ? 15 : 0;
  m_nTabHeight = GetTabHeight();
}

int CDragTabControl::HitTest(CPoint point) const {
  for (int i = 0; i < GetTabCount(); ++i)
    if (m_tabs[size_t(i)]->m_rect.PtInRect(point)) return i;
  return -1;
}

void CDragTabControl::ActivateTab(int index) {
  if (index < 0 || index >= GetTabCount()) return;
  SECTabControl::ActivateTab(index);
}

void CDragTabControl::SwapItemPositions(int a, int b) {
  if (a < 0 || b < 0 || a >= GetTabCount() || b >= GetTabCount()) return;
  m_bSwapped = true;
  if (m_pSink) {
    m_pSink->LockTabUpdate(true);
    m_pSink->OnTabsSwapping(GetTab(a), GetTab(b));
  }
  SECTab& first = GetTab(a);
  SECTab& second = GetTab(b);
  std::swap(first.m_csLabel, second.m_csLabel);
  std::swap(first.m_pClient, second.m_pClient);
  std::swap(first.m_nImage, second.m_nImage);
  RecalcLayout();
  // The parent hears of it as of a selection, which the sink's lock keeps quiet.
  if (CWnd* parent = GetParent()) parent->SendMessage(TCM_TABSEL, WPARAM(b), 0);
  ActivateTab(b);
  UpdateWindow();
  if (m_pSink) m_pSink->LockTabUpdate(false);
}

void CDragTabControl::StartSwap(int tab) {
  int current = tab, underAfterSwap = tab, lastX = 0;
  bool first = true, cancelled = false;
  CPoint last;
  CMouseTrackLoop loop(this);
  loop.Run([&](const MSG& message) {
    const CPoint point(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
    if (message.message != WM_KEYDOWN && message.message != WM_TIMER) last = point;
    switch (message.message) {
      case WM_KEYDOWN:
        if (message.wParam == VK_ESCAPE) {
          cancelled = true;
          return false;
        }
        return true;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        cancelled = true;
        return false;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        return false;
      case WM_MOUSEMOVE: {
        if (first) lastX = point.x, first = false;
        const int under = HitTest(point);
        if (under == -1) return !IsCancelDragWhenOutOfItems();
        if (under != current && (under != underAfterSwap || (point.x - lastX) * (underAfterSwap - current) > 0)) {
          SwapItemPositions(current, under);
          current = under;
          underAfterSwap = HitTest(point);
        }
        lastX = point.x;
        return true;
      }
      default:
        return true;
    }
  });
  if (!cancelled) {
    CPoint cursor = last;
    ClientToScreen(&cursor);
    if (HitTest(last) == -1 && m_pSink) m_pSink->StartDragActiveTab(cursor);
  }
  if (m_bSwapped && m_pSink) m_pSink->OnEndTabsSwapping();
  m_bSwapped = false;
}

void CDragTabControl::OnLButtonDown(UINT flags, CPoint point) {
  ProcessLButtonDown(flags, point);
  UpdateWindow();
  const int tab = HitTest(point);
  if (GetTabCount() < 2 || tab == -1) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  if (!DragDetect(this, screen)) return;
  StartSwap(tab);
}

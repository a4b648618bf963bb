#include "ZTViewCtrl/ZTSecTabWnd.h"

#include <algorithm>

#include <QWidget>

#include "ZTChart/view/CZTView.h"
#include "platform/ui/Cursor.h"
#include "vlx/XProject.h"

BEGIN_MESSAGE_MAP(CZTSecTabWnd, SECTabWnd)
ON_MESSAGE(TCM_TABSEL, OnTabSelect)
ON_WM_SETCURSOR()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CZTSecTabWnd::CreateTabCtrl(DWORD style, UINT id) {
  auto strip = std::make_unique<CDragTabControl>();
  strip->SetDragTabSink(this);
  if (!strip->Create(style | WS_VISIBLE, CRect(), this, id)) return FALSE;
  m_pTabCtrl = std::move(strip);
  return TRUE;
}

void CZTSecTabWnd::SelectTab(int index) {
  if (auto* strip = dynamic_cast<CDragTabControl*>(m_pTabCtrl.get())) strip->ActivateTab(index);
}

template <class Activate>
BOOL CZTSecTabWnd::HandOver(Activate activate) {
  HWND widget = GetSafeHwnd();
  if (widget) widget->setUpdatesEnabled(false);
  CWnd* previous = nullptr;
  GetActiveTab(previous);
  auto* before = dynamic_cast<CZTView*>(previous);
  const BOOL result = activate();
  CWnd* current = nullptr;
  GetActiveTab(current);
  auto* after = dynamic_cast<CZTView*>(current);
  if (after && after != before) {
    if (before) before->DeActivate(after);
    after->Activate(before);
    after->UpdateZoomBars();
  } else if (before && !after) {
    before->DeActivate(nullptr);
  }
  if (widget) widget->setUpdatesEnabled(true);
  Invalidate(FALSE);
  return result;
}

BOOL CZTSecTabWnd::ActivateTab(CWnd* wnd, int index) {
  return HandOver([&] { return SECTabWnd::ActivateTab(wnd, index); });
}

BOOL CZTSecTabWnd::ActivateTab(CWnd* wnd) {
  return HandOver([&] { return SECTabWnd::ActivateTab(wnd); });
}

BOOL CZTSecTabWnd::ActivateTab(int index) {
  return HandOver([&] { return SECTabWnd::ActivateTab(index); });
}

LRESULT CZTSecTabWnd::OnTabSelect(WPARAM index, LPARAM lParam) {
  if (m_bLockTabUpdate) return 0;
  return SECTabWnd::OnTabSelect(index, lParam);
}

void CZTSecTabWnd::SetTabWidth(double fraction) {
  m_fTabWidth = std::clamp(fraction > 1.0 ? fraction / 100.0 : fraction, 0.0, 1.0);
  CRect client;
  GetClientRect(&client);
  ApplyTabWidth(client.Width());
}

void CZTSecTabWnd::ApplyTabWidth(int clientWidth) {
  int width = int(clientWidth * m_fTabWidth + 0.5);
  if (clientWidth - width < kMinScrollBarWidth) width = std::max(0, clientWidth - kMinScrollBarWidth);
  m_nTabAreaWidth = width;
  RecalcLayout();
  if (m_pScrollBar) m_pScrollBar->Invalidate();
}

void CZTSecTabWnd::LoadTabWidth(XProject* project) {
  if (!project) return;
  XVariant value;
  if (project->GetParameterValue(kTabWidthParameter, -1, value) && value.Tag() == XVariant::kNumber &&
      value.GetDouble() >= 0.0 && value.GetDouble() <= 1.0)
    m_fTabWidth = value.GetDouble();
  CRect client;
  GetClientRect(&client);
  ApplyTabWidth(client.Width());
}

void CZTSecTabWnd::SaveTabWidth() {
  CWnd* active = nullptr;
  GetActiveTab(active);
  auto* view = dynamic_cast<CZTView*>(active);
  XProject* project = view ? view->getXProject() : nullptr;
  if (!project) return;
  XVariant value;
  value.SetDouble(m_fTabWidth);
  project->SetParameterValue(kTabWidthParameter, -1, value);
}

BOOL CZTSecTabWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (wnd == this && m_bSizerHover) {
    ::SetCursor(m_hSizerCursor);
    return TRUE;
  }
  return SECTabWnd::OnSetCursor(wnd, hitTest, message);
}

LRESULT CZTSecTabWnd::OnMouseActivate(WPARAM, LPARAM) { return MA_ACTIVATE; }

void CZTSecTabWnd::OnSize(UINT, int cx, int cy) {
  if (cx > 0 && cy > 0) {
    ApplyTabWidth(cx);
  } else {
    RecalcLayout();
  }
}

void CZTSecTabWnd::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bSizing) {
    SECTabWnd::OnMouseMove(flags, point);
    return;
  }
  if (point.x == m_nTabAreaWidth) return;
  CRect client;
  GetClientRect(&client);
  const int width = std::clamp<int>(point.x - m_nGrabOffset - 1, 0, std::max<int>(0, client.Width()));
  if (client.Width() > 0) m_fTabWidth = double(width) / double(client.Width());
  m_nTabAreaWidth = width;
  RecalcLayout();
  UpdateWindow();
}

void CZTSecTabWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_bSizing) return;
  SECTabWnd::OnLButtonUp(flags, point);
  SaveTabWidth();
}

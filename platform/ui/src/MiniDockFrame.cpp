#include "platform/ui/MiniDockFrame.h"

#include <QWidget>

#include "platform/SysColors.h"
#include "platform/ui/PaintDC.h"

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_CLOSE()
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle) {
  m_bInRecalcLayout = TRUE;
  const BOOL made = CWnd::Create(nullptr, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 120, 60), parent, 0);
  if (made) {
    GetSafeHwnd()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const DWORD align = (barStyle & CBRS_ORIENT_VERT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | align | (barStyle & CBRS_FLOAT_MULTI), AFX_IDW_DOCKBAR_FLOAT);
  }
  m_bInRecalcLayout = FALSE;
  return made && m_wndDockBar.GetSafeHwnd();
}

CControlBar* CMiniDockFrameWnd::GetFirstBar() const {
  for (CControlBar* bar : m_wndDockBar.m_arrBars)
    if (bar) return bar;
  return nullptr;
}

CRect CMiniDockFrameWnd::GetCaptionRect() const {
  CRect client;
  GetClientRect(&client);
  return CRect(kBorder, kBorder, client.right - kBorder, kBorder + kCaptionHeight);
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  if (m_bInRecalcLayout || !GetSafeHwnd()) return;
  m_bInRecalcLayout = TRUE;
  if (CControlBar* bar = GetFirstBar()) {
    const CSize size = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    CRect place;
    GetWindowRect(&place);
    MoveWindow(place.left, place.top, size.cx + 2 * kBorder, size.cy + 2 * kBorder + kCaptionHeight);
  }
  CRect client;
  GetClientRect(&client);
  m_wndDockBar.MoveWindow(kBorder, kBorder + kCaptionHeight, client.Width() - 2 * kBorder,
                          client.Height() - 2 * kBorder - kCaptionHeight);
  m_wndDockBar.LayoutBars();
  CString caption = m_wndDockBar.GetWindowText();
  if (caption.IsEmpty()) {
    if (CControlBar* bar = GetFirstBar()) caption = bar->GetWindowText();
  }
  SetWindowText(caption.Left(260));
  m_bInRecalcLayout = FALSE;
}

UINT CMiniDockFrameWnd::HitTest(CPoint screenPoint) const {
  CPoint point = screenPoint;
  ScreenToClient(&point);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return 0;
  const bool left = point.x < kBorder, right = point.x >= client.right - kBorder;
  const bool top = point.y < kBorder, bottom = point.y >= client.bottom - kBorder;
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return GetCaptionRect().PtInRect(point) ? HTCAPTION : HTCLIENT;
}

bool CMiniDockFrameWnd::ForwardNonClient(UINT message, CPoint point) {
  ClientToScreen(&point);
  const UINT hit = HitTest(point);
  if (hit == HTCLIENT || hit == 0) return false;
  SendMessage(message, hit, MAKEPOINTLPARAM(point.x, point.y));
  return true;
}

void CMiniDockFrameWnd::OnLButtonDown(UINT, CPoint point) { ForwardNonClient(WM_NCLBUTTONDOWN, point); }

void CMiniDockFrameWnd::OnLButtonDblClk(UINT, CPoint point) { ForwardNonClient(WM_NCLBUTTONDBLCLK, point); }

void CMiniDockFrameWnd::OnRButtonDown(UINT, CPoint point) { ForwardNonClient(WM_NCRBUTTONDOWN, point); }

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM hit, LPARAM point) {
  GetSafeHwnd()->raise();
  CControlBar* bar = GetFirstBar();
  if (hit == HTCAPTION && bar && bar->m_pDockContext && !(m_wndDockBar.GetBarStyle() & CBRS_FLOAT_MULTI))
    bar->m_pDockContext->StartDrag(CPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)));
  return 0;
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM hit, LPARAM) {
  CControlBar* bar = GetFirstBar();
  if (hit == HTCAPTION && bar && bar->m_pDockContext && !(m_wndDockBar.GetBarStyle() & CBRS_FLOAT_MULTI))
    bar->m_pDockContext->ToggleDocking();
  return 0;
}

void CMiniDockFrameWnd::OnClose() {
  for (CControlBar* bar : m_wndDockBar.m_arrBars)
    if (bar && bar->m_pDockSite) bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
}

void CMiniDockFrameWnd::OnSize(UINT, int, int) {
  if (!m_bInRecalcLayout) RecalcLayout();
}

void CMiniDockFrameWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNSHADOW));
  const CRect caption = GetCaptionRect();
  dc.FillSolidRect(&caption, GetSysColor(COLOR_BTNFACE));
  const CString text = GetWindowText();
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc.ExtTextOut(caption.left + 4, caption.top + 2, ETO_CLIPPED, &caption, text.GetString(), UINT(text.GetLength()));
}

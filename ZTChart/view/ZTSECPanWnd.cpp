#include "ZTChart/view/ZTSECPanWnd.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/view/ZTSECPanView.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

namespace {
// Pixels the mouse moves with the button down before a drag starts.
constexpr int kDragThreshold = 4;
constexpr int kOutlineWidth = 16;
}  // namespace

BEGIN_MESSAGE_MAP(ZTSECPanWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

ZTSECPanWnd::~ZTSECPanWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

bool ZTSECPanWnd::Open(const CRect& rect, const CString& title) {
  return Create(nullptr, title.GetString(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, rect, m_pView, 0);
}

void ZTSECPanWnd::SetVisibleRect(const CRect& logical) {
  if (m_bDragging) return;
  m_visible = logical;
  Invalidate(TRUE);
}

double ZTSECPanWnd::Scale() const {
  CRect client;
  GetClientRect(&client);
  return m_pView ? m_pView->FitScale(client.Size()) : 1.0;
}

CRect ZTSECPanWnd::OutlineRect() const {
  CRect client;
  GetClientRect(&client);
  const double s = Scale();
  CRect r(LONG(std::lround(m_visible.left * s)), LONG(std::lround(m_visible.top * s)),
          LONG(std::lround(m_visible.right * s)), LONG(std::lround(m_visible.bottom * s)));
  // Wider or taller than the overview: across the whole overview in that direction.
  if (r.Width() >= client.Width()) r.left = client.left, r.right = client.right;
  if (r.Height() >= client.Height()) r.top = client.top, r.bottom = client.bottom;
  return r;
}

CPoint ZTSECPanWnd::ToLogical(const CPoint& client) const {
  const double s = Scale();
  return s > 0 ? CPoint(LONG(std::lround(client.x / s)), LONG(std::lround(client.y / s))) : client;
}

void ZTSECPanWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  if (m_pView) {
    const int saved = dc.SaveDC();
    m_pView->DrawOverview(&dc, client.Size());
    dc.RestoreDC(saved);
  }
  // The visible part, outlined; only the overview's client area is drawn on.
  dc.SetMapMode(MM_TEXT);
  dc.SetViewportOrg(0, 0);
  dc.IntersectClipRect(&client);
  CPen pen(PS_SOLID, kOutlineWidth, RGB(255, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  dc.SelectStockObject(NULL_BRUSH);
  const CRect outline = OutlineRect();
  dc.Rectangle(&outline);
  dc.SelectObject(old);
}

void ZTSECPanWnd::OnLButtonDown(UINT, CPoint point) {
  m_bButtonDown = true;
  m_downPoint = point;
}

void ZTSECPanWnd::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bButtonDown || !(flags & MK_LBUTTON) || !m_pView) return;
  if (!m_bDragging) {
    if (std::abs(point.x - m_downPoint.x) < kDragThreshold && std::abs(point.y - m_downPoint.y) < kDragThreshold) return;
    const CRect outline = OutlineRect();
    if (!outline.PtInRect(m_downPoint)) return;
    m_bDragging = true;
    SetCapture(GetSafeHwnd());
    m_dragOffset = CPoint(m_downPoint.x - outline.left, m_downPoint.y - outline.top);
    m_pView->SetPanStart(m_visible.TopLeft());
  }
  const CPoint topLeft = ToLogical(CPoint(point.x - m_dragOffset.x, point.y - m_dragOffset.y));
  m_visible.OffsetRect(topLeft.x - m_visible.left, topLeft.y - m_visible.top);
  if (m_pView->GetPanMode() == SEC_PANLIVE) {
    CPoint at = topLeft;
    m_pView->UpdatePanViewport(&at);
  }
  Invalidate(TRUE);
}

void ZTSECPanWnd::OnLButtonUp(UINT, CPoint point) {
  const bool dragging = m_bDragging;
  m_bButtonDown = false;
  if (!m_pView) return;
  if (dragging) {
    EndDrag();
    CPoint at = m_visible.TopLeft();
    m_pView->UpdatePanViewport(&at);
    m_pView->UpdateOverviewRect();
  } else {
    m_pView->ScrollToPoint(ToLogical(point));
  }
}

BOOL ZTSECPanWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
  return m_pView ? BOOL(m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(WORD(flags), WORD(delta)),
                                             MAKEPOINTLPARAM(point.x, point.y)))
                 : FALSE;
}

void ZTSECPanWnd::EndDrag() {
  if (!m_bDragging) return;
  m_bDragging = false;
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
}

BOOL ZTSECPanWnd::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
    Close();
    return TRUE;
  }
  return CWnd::PreTranslateMessage(message);
}

void ZTSECPanWnd::OnKeyDown(UINT key, UINT, UINT) {
  if (key == VK_ESCAPE) Close();
}

void ZTSECPanWnd::Close() {
  EndDrag();
  m_bButtonDown = false;
  DestroyWindow();
}

void ZTSECPanWnd::PostNcDestroy() {
  EndDrag();
  if (m_pView) m_pView->OverviewDestroyed(this);
}

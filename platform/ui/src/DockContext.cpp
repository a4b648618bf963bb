#include <cstdlib>

#include <QApplication>
#include <QRubberBand>

#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MiniDockFrame.h"
#include "platform/ui/Tracker.h"

namespace {

bool Horizontal(DWORD style) { return (style & CBRS_ORIENT_HORZ) != 0; }

// The floating frame's caption and borders around a bar's rectangle.
void AddFrameBorders(CRect& rect) {
  rect.InflateRect(CMiniDockFrameWnd::kBorder, CMiniDockFrameWnd::kBorder);
  rect.top -= CMiniDockFrameWnd::kCaptionHeight;
}

}  // namespace

BOOL DragDetect(CWnd* wnd, CPoint screenPoint) {
  CMouseTrackLoop loop(wnd);
  BOOL dragged = FALSE;
  const int distance = QApplication::startDragDistance();
  loop.Run([&](const MSG& message) {
    CPoint point(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
    if (message.message == WM_MOUSEMOVE) {
      wnd->ClientToScreen(&point);
      dragged = std::abs(point.x - screenPoint.x) > distance || std::abs(point.y - screenPoint.y) > distance;
      return !dragged;
    }
    return !(message.message == WM_LBUTTONUP || (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE));
  });
  return dragged;
}

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(bar->m_pDockSite) {}

CDockContext::~CDockContext() = default;

void CDockContext::InitLoop() {
  m_dwDockStyle = m_pBar->m_dwDockStyle;
  m_dwStyle = m_pBar->GetBarStyle() & CBRS_ALIGN_ANY;
  m_rectLast.SetRectEmpty();
  m_bFlip = m_bForceFrame = m_bStopTracking = FALSE;
}

void CDockContext::AdjustRectangle(CRect& rect, CPoint point) {
  const int dx = point.x < rect.left ? point.x - rect.left : point.x > rect.right ? point.x - rect.right : 0;
  const int dy = point.y < rect.top ? point.y - rect.top : point.y > rect.bottom ? point.y - rect.bottom : 0;
  rect.OffsetRect(dx, dy);
}

void CDockContext::MakeDragRects(CPoint point) {
  CRect rect;
  m_pBar->GetWindowRect(&rect);
  m_ptLast = point;
  const CPoint corner = rect.TopLeft();
  auto at = [&corner](CSize size) { return CRect(corner.x, corner.y, corner.x + size.cx, corner.y + size.cy); };
  if (m_pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) {
    m_rectDragHorz = at(m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
    m_rectDragVert = at(m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
    m_rectFrameDragHorz = m_rectFrameDragVert = at(m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
  } else {
    m_rectDragHorz = m_rectFrameDragHorz = at(m_pBar->CalcFixedLayout(FALSE, TRUE));
    m_rectDragVert = m_rectFrameDragVert = at(m_pBar->CalcFixedLayout(FALSE, FALSE));
  }
  AddFrameBorders(m_rectFrameDragHorz);
  AddFrameBorders(m_rectFrameDragVert);
  for (CRect* drag : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
    AdjustRectangle(*drag, point);
}

BOOL CDockContext::StartDrag(CPoint point) {
  m_pDockSite = m_pBar->m_pDockSite;
  if (!m_pDockSite || !m_pBar->GetSafeHwnd()) return FALSE;
  m_bDragging = TRUE;
  InitLoop();
  MakeDragRects(point);
  m_dwOverDockStyle = CanDock();
  Move(point);
  return Track();
}

DWORD CDockContext::CanDock() {
  if (!m_pDockSite) return 0;
  const bool horzFirst = Horizontal(m_dwStyle) != bool(m_bFlip);
  const DWORD horz = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ);
  const DWORD vert = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT);
  if (horzFirst) return horz ? horz : vert;
  return vert ? vert : horz;
}

CDockBar* CDockContext::GetDockBar(DWORD dockStyle) {
  CDockBar* bar = nullptr;
  const CRect& rect = (dockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
  if (m_pDockSite) m_pDockSite->CanDock(rect, dockStyle, &bar);
  return bar;
}

void CDockContext::Move(CPoint point) {
  const int dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
  for (CRect* drag : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
    drag->OffsetRect(dx, dy);
  m_ptLast = point;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

void CDockContext::OnKey(int key, BOOL down) {
  BOOL* flag = key == int(VK_CONTROL) ? &m_bForceFrame : key == int(VK_SHIFT) ? &m_bFlip : nullptr;
  if (!flag || *flag == down) return;
  *flag = down;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

BOOL CDockContext::Track() {
  CMouseTrackLoop loop(m_pBar);
  BOOL released = FALSE;
  loop.Run([&](const MSG& message) {
    CPoint point(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
    switch (message.message) {
      case WM_MOUSEMOVE:
        OnKey(int(VK_CONTROL), (message.wParam & MK_CONTROL) != 0);
        m_pBar->ClientToScreen(&point);
        Move(point);
        return !m_bStopTracking;
      case WM_LBUTTONUP:
        EndDrag();
        released = TRUE;
        return false;
      case WM_RBUTTONDOWN:
        return false;
      case WM_KEYDOWN:
        if (message.wParam == VK_ESCAPE) return false;
        OnKey(int(message.wParam), TRUE);
        return true;
      default:
        return true;
    }
  });
  if (!released) CancelLoop();
  return released;
}

void CDockContext::CancelLoop() {
  DrawFocusRect(TRUE);
  if (GetCapture() == m_pBar->GetSafeHwnd()) ReleaseCapture();
  m_bDragging = FALSE;
}

void CDockContext::EndDrag() {
  CancelLoop();
  if (m_dwOverDockStyle) {
    CDockBar* dockBar = GetDockBar(m_dwOverDockStyle);
    if (!dockBar) return;
    CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
    m_uMRUDockID = UINT(dockBar->GetDlgCtrlID());
    m_rectMRUDockPos = rect;
    dockBar->ScreenToClient(reinterpret_cast<POINT*>(&m_rectMRUDockPos.left));
    dockBar->ScreenToClient(reinterpret_cast<POINT*>(&m_rectMRUDockPos.right));
    m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
    m_pDockSite->RecalcLayout();
    return;
  }
  const bool horz = (m_pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) || Horizontal(m_dwStyle) != bool(m_bFlip);
  m_dwMRUFloatStyle = (horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
  m_ptMRUFloatPos = (horz ? m_rectFrameDragHorz : m_rectFrameDragVert).TopLeft();
  m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

void CDockContext::ToggleDocking() {
  m_pDockSite = m_pBar->m_pDockSite;
  if (!m_pDockSite) return;
  if (m_pBar->IsFloating()) {
    CDockBar* dockBar = m_uMRUDockID ? m_pDockSite->GetDockBar(m_uMRUDockID) : nullptr;
    CRect rect = m_rectMRUDockPos;
    if (dockBar) {
      dockBar->ClientToScreen(reinterpret_cast<POINT*>(&rect.left));
      dockBar->ClientToScreen(reinterpret_cast<POINT*>(&rect.right));
      m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
    } else {
      m_pDockSite->DockControlBar(m_pBar, UINT(0));
    }
    m_pDockSite->RecalcLayout();
    return;
  }
  CPoint point = m_ptMRUFloatPos;
  if (!m_dwMRUFloatStyle) {
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    point = rect.TopLeft();
  }
  const DWORD style = m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
  m_pDockSite->FloatControlBar(m_pBar, point, style);
}

void CDockContext::DrawFocusRect(BOOL remove) {
  if (remove || !m_bDragging) {
    if (m_band) m_band->hide();
    m_rectLast.SetRectEmpty();
    return;
  }
  CRect rect;
  if (m_dwOverDockStyle) {
    rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
  } else {
    rect = Horizontal(m_dwStyle) != bool(m_bFlip) || (m_pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) ? m_rectFrameDragHorz
                                                                                                 : m_rectFrameDragVert;
  }
  ShowDragRect(rect, false);
}

void CDockContext::ShowDragRect(const CRect& rect, bool highlight) {
  if (!m_band) {
    m_band = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
    m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  m_band->setWindowOpacity(highlight ? 0.6 : 1.0);
  m_band->setGeometry(int(rect.left), int(rect.top), int(rect.Width()), int(rect.Height()));
  m_band->show();
  m_rectLast = rect;
}

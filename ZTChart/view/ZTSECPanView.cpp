#include "ZTChart/view/ZTSECPanView.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/view/ZTSECPanWnd.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Tracker.h"

namespace {

constexpr double kTiny = 1e-6;

LONG Positive(LONG v) { return v < 0 ? -v : v; }

}  // namespace

BEGIN_MESSAGE_MAP(ZTSECPanView, CZoomView)
ON_WM_SETCURSOR()
ON_WM_SIZE()
END_MESSAGE_MAP()

ZTSECPanView::ZTSECPanView() = default;

ZTSECPanView::~ZTSECPanView() {
  if (m_bOwnPanCursor) DestroyCursor(m_hPanCursor);
  m_pOverview = nullptr;
  for (ZTSECPanWnd* overview : m_overviews) delete overview;
}

void ZTSECPanView::StartPan(CPoint* point, UINT cursorId) {
  m_bPanning = true;
  if (!m_hPanCursor || cursorId != m_panCursorId) {
    if (m_bOwnPanCursor) DestroyCursor(m_hPanCursor);
    m_hPanCursor = cursorId ? LoadCursor(nullptr, MAKEINTRESOURCEW(cursorId)) : nullptr;
    m_bOwnPanCursor = m_hPanCursor != nullptr;
    if (!m_hPanCursor) m_hPanCursor = LoadCursor(nullptr, IDC_SIZEALL);
  }
  m_panCursorId = cursorId;
  if (point) m_panStart = *point;
  OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
  SetCapture(GetSafeHwnd());
}

void ZTSECPanView::ContinuePan(CPoint* point) {
  if (m_panMode != SEC_PANLIVE) return;
  PerformPan(point, false);
  UpdateOverviewRect();
  UpdateGridRulers();
}

void ZTSECPanView::EndPan(CPoint* point) {
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  m_bPanning = false;
  OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
  PerformPan(point, false);
  UpdateOverviewRect();
}

bool ZTSECPanView::PerformPan(CPoint* point, bool fromOverview) {
  if (!point) return false;
  SIZE delta = fromOverview ? SIZE{point->x - m_panStart.x, point->y - m_panStart.y}
                            : SIZE{m_panStart.x - point->x, m_panStart.y - point->y};
  ViewLPtoDP(&delta);
  // The overview's rectangle was placed at the point: the next move starts from there.
  if (fromOverview) m_panStart = *point;
  return DoScroll(delta, true);
}

bool ZTSECPanView::DoScroll(CSize delta, bool doScroll) {
  const int x = GetScrollPos(SB_HORZ), y = GetScrollPos(SB_VERT);
  const int nx = IsScrollBarActive(SB_HORZ) ? std::clamp(x + int(delta.cx), 0, GetScrollLimit(SB_HORZ)) : x;
  const int ny = IsScrollBarActive(SB_VERT) ? std::clamp(y + int(delta.cy), 0, GetScrollLimit(SB_VERT)) : y;
  if (nx == x && ny == y) return false;
  if (!doScroll) return true;
  SetScrollPos(SB_HORZ, nx);
  SetScrollPos(SB_VERT, ny);
  ScrollWindow(x - nx, y - ny);
  OnPanScrollGridRulers(x - nx, y - ny);
  UpdateWindow();
  return true;
}

void ZTSECPanView::ScrollToPoint(const CPoint& point) {
  const CRect client = GetViewClientRect();
  const float zoom = GetZoomLevel();
  const int x = int(point.x * zoom + 0.5f) - client.Width() / 2;
  const int y = int(point.y * zoom + 0.5f) - client.Height() / 2;
  SetScrollPos(SB_HORZ, x);
  SetScrollPos(SB_VERT, y);
  UpdateOverviewRect();
  Invalidate(TRUE);
}

void ZTSECPanView::CenterOnPoint(CPoint devicePoint) {
  const CRect client = GetViewClientRect();
  const int at[] = {int(devicePoint.x) - client.Width() / 2, int(devicePoint.y) - client.Height() / 2};
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (!IsScrollBarActive(bar)) continue;
    SetScrollPos(bar, std::clamp(at[bar], 0, GetScrollLimit(bar)));
  }
  Invalidate(FALSE);
}

void ZTSECPanView::CenterOnLogicalPoint(CPoint logicalPoint) {
  // The total device space, before scrolling.
  SIZE device{logicalPoint.x, logicalPoint.y};
  ViewLPtoDP(&device);
  CenterOnPoint(CPoint(device.cx, device.cy));
}

void ZTSECPanView::UpdateViewport(CPoint* logicalCentre) {
  const CPoint centre = logicalCentre ? *logicalCentre : GetLogicalCenterPoint();
  const float zoom = GetZoomLevel();
  SetTotalDevSize(CSize(LONG(m_totalLog.cx * zoom + 0.5f), LONG(m_totalLog.cy * zoom + 0.5f)));
  ReCalcBars();
  CenterOnLogicalPoint(centre);
  UpdateZoomBars();
  ZoomLevelChanged();
  UpdateGridRulers();
}

void ZTSECPanView::ReCalcBars() {
  SIZE page = m_pageLog, line = m_lineLog;
  ViewLPtoDP(&page);
  ViewLPtoDP(&line);
  m_pageDev = CSize(Positive(page.cx), Positive(page.cy));
  m_lineDev = CSize(Positive(line.cx), Positive(line.cy));
  const CSize total = GetTotalDevSize();
  if (m_pageDev.cx == 0) m_pageDev.cx = total.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = total.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  UpdateZoomBars();
  Invalidate(TRUE);
}

void ZTSECPanView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
  if (mapMode != MM_ISOTROPIC && mapMode != MM_ANISOTROPIC) mapMode = MM_ANISOTROPIC;
  if (total.cx == 0) total.cx = 1;
  if (total.cy == 0) total.cy = 1;
  SetLogicalSizes(mapMode, CSize(total));
  const float zoom = GetZoomLevel();
  SetTotalDevSize(CSize(LONG(m_totalLog.cx * zoom + 0.5f), LONG(m_totalLog.cy * zoom + 0.5f)));
  m_pageLog = page;
  m_lineLog = line;
  ReCalcBars();
  ZoomLevelChanged();
}

void ZTSECPanView::UpdateZoomBars() {
  if (m_bInBars) return;
  m_bInBars = true;
  CSize client = GetTrueClientSize();
  const CSize total = GetTotalDevSize();
  if (client.cx <= 0 || client.cy <= 0) {
    ShowScrollBar(SB_HORZ, false);
    ShowScrollBar(SB_VERT, false);
    m_bInBars = false;
    return;
  }
  // A bar takes room from the other direction, which may then need its bar too.
  const int extent = ScrollBarExtent();
  bool horz = total.cx > client.cx, vert = total.cy > client.cy;
  if (horz && !vert) vert = total.cy > client.cy - extent;
  if (vert && !horz) horz = total.cx > client.cx - extent;
  if (vert) client.cx -= extent;
  if (horz) client.cy -= extent;
  const int x = GetScrollPos(SB_HORZ), y = GetScrollPos(SB_VERT);
  SetScrollInfo(SB_HORZ, horz ? total.cx - 1 : 0, horz ? client.cx : 0, x);
  SetScrollInfo(SB_VERT, vert ? total.cy - 1 : 0, vert ? client.cy : 0, y);
  if (!m_bNoScroll && (x != GetScrollPos(SB_HORZ) || y != GetScrollPos(SB_VERT))) Invalidate(FALSE);
  m_bInBars = false;
}

void ZTSECPanView::UpdateZoomBarsNoScroll() {
  m_bNoScroll = true;
  UpdateZoomBars();
  m_bNoScroll = false;
}

void ZTSECPanView::ZoomLevelChanged() { UpdateOverviewRect(); }

void ZTSECPanView::ZoomFit() {
  const CSize client = GetTrueClientSize();
  if (GetZoomMode() != kZoomFit || client.cx <= 0 || client.cy <= 0) return;
  const CPoint centre = GetLogicalCenterPoint();
  SetZoomLevel(float(client.cx) / float(m_totalLog.cx));
  UpdateViewport(const_cast<CPoint*>(&centre));
  Invalidate(TRUE);
  ZoomLevelChanged();
}

void ZTSECPanView::OnHScroll(UINT code, UINT pos, CWnd* bar) {
  CZoomView::OnHScroll(code, pos, bar);
  UpdateOverviewRect();
}

void ZTSECPanView::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  CZoomView::OnVScroll(code, pos, bar);
  UpdateOverviewRect();
}

void ZTSECPanView::OnSize(UINT type, int cx, int cy) {
  CZoomView::OnSize(type, cx, cy);
  if (GetZoomMode() == kZoomFit) {
    ZoomFit();
  } else {
    UpdateZoomBars();
  }
  UpdateOverviewRect();
}

BOOL ZTSECPanView::OnSetCursor(CWnd*, UINT hitTest, UINT) {
  if (hitTest != HTCLIENT) return FALSE;
  if (m_bPanning) {
    const HCURSOR previous = ::SetCursor(m_hPanCursor);
    if (!m_hSavedCursor && previous != m_hPanCursor) m_hSavedCursor = previous;
    return TRUE;
  }
  if (m_hSavedCursor) {
    ::SetCursor(m_hSavedCursor);
    m_hSavedCursor = nullptr;
    return TRUE;
  }
  // The window's own cursor.
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

CRect ZTSECPanView::GetVisibleLogicalRect() const {
  const CRect client = GetViewClientRect();
  POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
  ViewDPtoLP(corners, 2);
  return CRect(corners[0], corners[1]);
}

bool ZTSECPanView::ShowOverviewWnd(CRect rect, double aspect) {
  if (m_pOverview) {
    m_pOverview->MoveWindow(rect);
    m_pOverview->Invalidate(TRUE);
    return true;
  }
  auto* overview = new ZTSECPanWnd(this);
  m_overviews.push_back(overview);
  if (std::abs(aspect) >= kTiny && std::abs(aspect - 1) >= kTiny && rect.Width() >= 10 && rect.Height() >= 10) {
    const double width = rect.Width(), height = rect.Height();
    if (width / height > aspect) {
      rect.left += LONG(std::lround(width - height * aspect));
    } else {
      rect.bottom -= LONG(std::lround(height - width / aspect));
    }
  }
  if (!overview->Open(rect, u"Thumbnail Window")) return false;
  m_pOverview = overview;
  UpdateOverviewRect();
  return true;
}

bool ZTSECPanView::HideOverviewWnd() {
  if (ZTSECPanWnd* overview = m_pOverview) {
    m_pOverview = nullptr;
    overview->DestroyWindow();
  }
  return true;
}

void ZTSECPanView::UpdateOverviewRect() {
  if (m_pOverview) m_pOverview->SetVisibleRect(GetVisibleLogicalRect());
}

void ZTSECPanView::UpdateOverviewWnd(CView* sender, LPARAM hint, void* hintObject) {
  if (m_pOverview) OnUpdateOverview(sender, hint, hintObject);
}

void ZTSECPanView::OnUpdateOverview(CView*, LPARAM, void*) {
  m_pOverview->SetVisibleRect(GetVisibleLogicalRect());
  m_pOverview->Invalidate(TRUE);
}

void ZTSECPanView::OnUpdate(CView* sender, LPARAM hint, void* hintObject) {
  CZoomView::OnUpdate(sender, hint, hintObject);
  UpdateOverviewWnd(sender, hint, hintObject);
}

void ZTSECPanView::OverviewDestroyed(ZTSECPanWnd* overview) {
  if (m_pOverview == overview) m_pOverview = nullptr;
}

void ZTSECPanView::PreOverview() {
  m_saved = {GetTotalDevSize(), IsCenterMode(), GetZoomMode()};
  SetCenterMode(false);
  SetZoomMode(kZoomPanOver);
}

void ZTSECPanView::PostOverview() {
  SetTotalDevSize(m_saved.totalDev);
  SetCenterMode(m_saved.centre);
  SetZoomMode(m_saved.zoomMode);
}

void ZTSECPanView::DrawOverview(CDC* dc, const CSize& client) {
  PreOverview();
  SetTotalDevSize(client);
  OnPrepareDC(dc);
  OnDraw(dc);
  PostOverview();
}

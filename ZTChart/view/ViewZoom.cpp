// The chart view's zoom factor and scroll sizes: the steps and limits, fitting, zooming to a
// rectangle or around the mouse, scrolling to points, rectangles and boxes, the overview window.
#include <algorithm>
#include <cmath>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/view/CFTracker.h"
#include "ZTChart/view/ZTSECPanWnd.h"

namespace {

constexpr double kTiny = 1e-6;
// A chart is never drawn wider or taller than this many device pixels, but at factor 1.
constexpr double kMaxDevicePixels = 32000.0;
// Boxes scrolled to with enlargement are shown at least this large.
constexpr double kEnlargedPixels = 150.0;

CRect Normalised(CRect r) {
  r.NormalizeRect();
  return r;
}

}  // namespace

CSize CZTView::GetChartLogicalSize() const {
  CZTChart* chart = GetZTChart();
  if (!chart) return CSize(4096, 4096);
  CDSize size = chart->GetSizeWithMargins();
  chart->ABStoLP(size);
  return CSize(RoundCoordinate(size.cx), RoundCoordinate(size.cy));
}

void CZTView::GetZoomMinMax(float& min, float& max) const {
  min = GetZoomMin() == -1.0f ? kDefaultZoomMin : GetZoomMin();
  max = GetZoomMax() == -1.0f ? kDefaultZoomMax : GetZoomMax();
  if (CZTChart* chart = GetZTChart()) {
    const CSize dpi = CZTChart::GetDCResolution();
    const CDSize size = chart->GetSizeWithMargins();
    const double larger = std::max(dpi.cx * size.cx, dpi.cy * size.cy);
    if (larger > 0) max = float(std::min<double>(max, kMaxDevicePixels / larger));
    max = std::max(max, 1.0f);
  }
}

double CZTView::GetMinScale() const {
  float min, max;
  GetZoomMinMax(min, max);
  return min;
}

double CZTView::GetMaxScale() const {
  float min, max;
  GetZoomMinMax(min, max);
  return max;
}

bool CZTView::IsCorrectZoomLevel(float zoom) const {
  float min, max;
  GetZoomMinMax(min, max);
  return min <= zoom && zoom <= max;
}

float CZTView::GetNextZoom(bool up) const {
  const float current = GetZoomLevel();
  if (up) {
    for (float step : kZoomSteps)
      if (step - kTiny > current) return step;
    return kZoomSteps[std::size(kZoomSteps) - 1];
  }
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
    if (*it + kTiny < current) return *it;
  return kZoomSteps[0];
}

void CZTView::ZoomIn(CPoint* point, float) {
  // A step beyond the chart's limit stops at the limit.
  float min, max;
  GetZoomMinMax(min, max);
  const float ratio = std::min(GetNextZoom(true), std::max(max, GetZoomLevel())) / GetZoomLevel();
  if (std::abs(ratio - 1) < kTiny) return;
  CScrollLockGuard guard(this);
  ZTSECPanView::ZoomIn(point, ratio);
}

void CZTView::ZoomOut(CPoint* point, float) {
  const float ratio = GetZoomLevel() / GetNextZoom(false);
  if (std::abs(ratio - 1) < kTiny) return;
  CScrollLockGuard guard(this);
  ZTSECPanView::ZoomOut(point, ratio);
}

void CZTView::ZoomIn(CRect& rect) {
  CScrollLockGuard guard(this);
  SetZoomMode(kZoomNormal);
  rect.NormalizeRect();
  CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  const CRect client = GetClientRect();
  const float zx = float(client.right + 1) / float(std::max<LONG>(1, rect.Width()));
  const float zy = float(client.bottom + 1) / float(std::max<LONG>(1, rect.Height()));
  float zoom = std::min(zx, zy);
  float min, max;
  GetZoomMinMax(min, max);
  zoom = std::min(zoom, max);
  SetZoomLevel(zoom);
  UpdateViewport(&centre);
}

void CZTView::ZoomFit() {
  const CSize client = GetTrueClientSize();
  if (GetZoomMode() != kZoomFit || client.cx <= 0 || client.cy <= 0) return;
  CPoint centre(m_totalLog.cx / 2, m_totalLog.cy / 2);
  SetZoomLevel(FitScale(client));
  UpdateViewport(&centre);
  UpdateZoomBars();
  Invalidate(TRUE);
  ZoomLevelChanged();
}

void CZTView::DoZoomIn() {
  SetZoomMode(kZoomNormal);
  ZoomIn(nullptr, 1.25f);
}

void CZTView::DoZoomOut() {
  SetZoomMode(kZoomNormal);
  ZoomOut(nullptr, 1.25f);
}

void CZTView::DoZoomToFit() {
  if (GetZoomMode() == kZoomFit) return;
  SetZoomMode(kZoomFit);
  ZoomFit();
  Invalidate(TRUE);
}

void CZTView::DoZoomToWidth() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  const CDRect margins = chart->GetPageMargins();
  CDRect page(CDPoint(-margins.left, -margins.top), chart->GetSizeWithMargins());
  ABStoLP(page);
  CRect logical = ToCRect(page);
  logical.bottom = 5;
  ZoomIn(logical);
}

void CZTView::DoZoomToChart() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  SetZoomMode(kZoomNormal);
  CDRect boxes = chart->GetBoxSizes(true, true, nullptr);
  if (chart->GetTitleHeight(false) + chart->GetHeaderHeight(false) > kTiny) boxes.top = 0;
  ABStoLP(boxes);
  CRect logical = ToCRect(boxes);
  const LONG dx = LONG(logical.Width() * 0.03), dy = LONG(logical.Height() * 0.03);
  logical.InflateRect(dx, dy);
  ZoomIn(logical);
  Invalidate(TRUE);
}

void CZTView::DoActualSize() {
  SetZoomMode(kZoomNormal);
  SetZoomLevel(1.0f);
  UpdateViewport(nullptr);
}

void CZTView::DoSetZoomLevel(double zoom) {
  SetZoomMode(kZoomNormal);
  SetZoomLevel(float(zoom));
  UpdateViewport(nullptr);
}

void CZTView::DoZoomToScale(float zoom, CPoint* point) {
  if (!IsCorrectZoomLevel(zoom)) return;
  SetZoomLevel(zoom);
  SetZoomMode(kZoomNormal);
  UpdateViewport(point);
}

void CZTView::DoZoomRect(UINT, CPoint point) {
  SetZoomMode(kZoomNormal);
  SetViewMode(evmZoomDragged);
  UpdateCursor();
  CFTracker tracker;
  tracker.m_sizeMin = CSize(10, 10);
  if (tracker.TrackRubberBandEx(this, point, TRUE)) {
    CRect rect = Normalised(tracker.m_rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ViewDPtoLP(corners, 2);
    CRect logical(corners[0], corners[1]);
    ZoomIn(logical);
  } else if (!tracker.IsEscapePressed()) {
    DoZoomIn();
  }
  SetViewMode(evmNormal);
  UpdateCursor();
}

BOOL CZTView::DoZoomWheel(UINT, short delta, CPoint screenPoint) {
  SetZoomMode(kZoomNormal);
  if (s_bInWheelZoom) return TRUE;
  s_bInWheelZoom = true;
  {
    CZTViewUpdator update(this);
    CPoint mouse = screenPoint;
    ScreenToClient(&mouse);
    CPoint logical = mouse;
    ViewDPtoLP(&logical);
    const float next = GetNextZoom(delta > 0);
    if (std::abs(next - GetZoomLevel()) > kTiny && IsCorrectZoomLevel(next)) {
      CScrollLockGuard guard(this);
      SetZoomLevel(next);
      UpdateViewport(nullptr);
      const float zoom = GetZoomLevel();
      ScrollToPosition(POINT{LONG(logical.x * zoom - mouse.x + 0.5f), LONG(logical.y * zoom - mouse.y + 0.5f)});
    }
  }
  s_bInWheelZoom = false;
  return TRUE;
}

void CZTView::DoUpdateZoomIn(CCmdUI* ui) { ui->Enable(IsCorrectZoomLevel(GetZoomLevel() * 1.25f)); }

void CZTView::DoUpdateZoomOut(CCmdUI* ui) {
  const float zoom = GetZoomLevel();
  ui->Enable(GetFitToPageZoom() + kTiny < zoom && IsCorrectZoomLevel(zoom / 1.25f));
}

void CZTView::DoUpdateZoomToFit(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetCheck(GetZoomMode() == kZoomFit ? 1 : 0);
}

void CZTView::DoUpdateOverviewWindow(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetCheck(IsOverviewShown() ? 1 : 0);
}

double CZTView::GetFitToPageZoom() const {
  return FitScale(GetTrueClientSize());
}

double CZTView::GetFitWidthScale() const {
  CZTChart* chart = GetZTChart();
  if (!chart) return 0.0;
  CDSize size = chart->GetSizeWithMargins();
  chart->ABStoLP(size);
  const CRect client = GetClientRect();
  return size.cx > 0 ? (client.right + 1) / size.cx : 0.0;
}

void CZTView::SetChartScrollSizes() {
  const CSize total = GetChartLogicalSize();
  SetScrollSizes(MM_TEXT, total, SIZE{0, 0}, SIZE{0, 0});
}

void CZTView::DoInit() {
  SetZoomMode(kZoomNormal);
  SetZoomLevel(1.0f);
  if (IsPagePublishTarget()) {
    // A published book's page: the paper, fitted to the window.
    const CZTPrintInfo* info = m_renderObjects.front()->GetZTPrintInfo(false);
    const CSize dpi = CZTChart::GetDCResolution();
    SetScrollSizes(MM_TEXT, SIZE{LONG(info->paperWidth * dpi.cx), LONG(info->paperHeight * dpi.cy)}, SIZE{0, 0},
                   SIZE{0, 0});
    DoZoomToFit();
  } else if (!GetZTChart()) {
    SetScrollSizes(MM_TEXT, SIZE{4096, 4096}, SIZE{0, 0}, SIZE{0, 0});
  } else {
    CScrollLockGuard guard(this);
    SetChartScrollSizes();
    float min, max;
    GetZoomMinMax(min, max);
    SetZoomMinMax(min, max);
    if (!IsActiveTabPage() || m_bLockNavigate) {
      m_bNavigateOnActivate = true;
    } else {
      Navigate();
    }
  }
  ReOverView();
}

void CZTView::Layout() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  CLayoutInfo request;
  chart->Layout(&request);
  UpdateScrollSize(true);
}

void CZTView::UpdateScrollSize(bool overview) {
  if (!GetZTChart()) return;
  const CSize total = GetChartLogicalSize();
  if (total.cx != m_totalLog.cx || total.cy != m_totalLog.cy) {
    const CRect client = GetClientRect();
    CPoint centre(client.Width() / 2, client.Height() / 2);
    ViewDPtoLP(&centre);
    SetScrollSizes(MM_TEXT, total, SIZE{0, 0}, SIZE{0, 0});
    if (GetZoomMode() == kZoomFit) {
      ZoomFit();
    } else {
      UpdateViewport(&centre);
    }
  } else {
    Invalidate(TRUE);
  }
  if (overview) ReOverView();
}

void CZTView::ScrollToPosition(POINT logical) {
  SIZE device{logical.x, logical.y};
  const int at[] = {int(device.cx), int(device.cy)};
  const int before[] = {GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)};
  for (int bar : {SB_HORZ, SB_VERT}) {
    const int pos = !IsScrollBarActive(bar) || at[bar] < 0 ? 0 : std::min(at[bar], GetScrollLimit(bar));
    SetScrollPos(bar, pos);
  }
  const int dx = before[SB_HORZ] - GetScrollPos(SB_HORZ), dy = before[SB_VERT] - GetScrollPos(SB_VERT);
  ScrollWindow(dx, dy);
  OnPanScrollGridRulers(dx, dy);
}

void CZTView::ScrollToRect(CRect rect, bool alignTop, bool enlarge) {
  CPoint target = rect.CenterPoint();
  if (alignTop) target.y = rect.top;
  if (enlarge) {
    SIZE onScreen{rect.Width(), rect.Height()};
    ViewLPtoDP(&onScreen);
    const LONG larger = std::max(std::abs(onScreen.cx), std::abs(onScreen.cy));
    if (larger < kEnlargedPixels) {
      SetZoomMode(kZoomNormal);
      SetZoomLevel(float(GetZoomLevel() * kEnlargedPixels / std::max<LONG>(larger, 1)));
      UpdateViewport(nullptr);
    }
  }
  CenterOnLogicalPoint(target);
  Invalidate(TRUE);
}

void CZTView::ScrollToBox(CZTBox* box, bool alignTop, bool enlarge) {
  if (!box) return;
  CDRect rect = box->GetRect(false);
  ABStoLP(rect);
  ScrollToRect(ToCRect(rect), alignTop, enlarge);
}

void CZTView::ScrollToCollapsedSymbol(CZTBox* box, CPoint mouse) {
  if (!GetZTChart() || !box) return;
  CViewInfo vi(1.0, nullptr);
  CDRect symbol = box->GetSymbolRect(&vi, estExpandCollapse);
  ABStoLP(symbol);
  const CDPoint centre = symbol.CenterPoint();
  const float zoom = GetZoomLevel();
  const POINT at{LONG(centre.x * zoom - mouse.x), LONG(centre.y * zoom - mouse.y)};
  ScrollToPosition(at);
  // Where the chart fits the window there is nothing to scroll: the chart stays put instead of
  // being centred again, so that the symbol stays under the mouse.
  if (!IsScrollBarActive(SB_HORZ)) HoldOrigin(SB_HORZ, -at.x);
  if (!IsScrollBarActive(SB_VERT)) HoldOrigin(SB_VERT, -at.y);
}

void CZTView::EnsureVisible(CPoint point) {
  constexpr int kMargin = 5;
  const CRect client = GetClientRect();
  int dx = 0, dy = 0;
  if (point.x > client.right - kMargin) dx = point.x - client.right + kMargin;
  else if (point.x < client.left + kMargin) dx = point.x - client.left - kMargin;
  if (point.y > client.bottom - kMargin) dy = point.y - client.bottom + kMargin;
  else if (point.y < client.top + kMargin) dy = point.y - client.top - kMargin;
  auto bar = [this](int which) {
    CWnd* control = GetScrollBarCtrl(which);
    return control ? control->GetSafeHwnd() : nullptr;
  };
  if (dx) SendThumbScrollMessage(true, GetScrollPos(SB_HORZ) + dx, bar(SB_HORZ));
  if (dy) SendThumbScrollMessage(false, GetScrollPos(SB_VERT) + dy, bar(SB_VERT));
}

void CZTView::EnsureVisible(CRect& rect, CPoint* point) {
  constexpr int kMargin = 5;
  const CRect client = GetClientRect();
  const bool bothX = rect.left < client.left + kMargin && rect.right > client.right - kMargin;
  const bool bothY = rect.top < client.top + kMargin && rect.bottom > client.bottom - kMargin;
  if ((bothX || bothY) && point) {
    EnsureVisible(*point);
    return;
  }
  EnsureVisible(CPoint(rect.left, rect.top));
  EnsureVisible(CPoint(rect.right, rect.bottom));
}

void CZTView::SendThumbScrollMessage(bool horizontal, int position, HWND bar) {
  SendMessage(horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(position)), LPARAM(bar));
}

void CZTView::DoOverviewWindow() {
  RECT desktop{0, 0, 1920, 1080};
  if (CWnd* top = GetTopLevelParent()) top->GetWindowRect(&desktop);
  DoOverviewWindow(CPoint(desktop.right, desktop.top));
}

void CZTView::DoOverviewWindow(CPoint topRight) {
  if (IsOverviewShown()) {
    HideOverviewWnd();
    return;
  }
  double aspect = 1.0;
  if (CZTChart* chart = GetZTChart()) {
    const CDSize size = chart->GetSizeWithMargins();
    if (size.cx > kTiny && size.cy > kTiny) aspect = size.cx / size.cy;
  }
  const LONG side = std::max<LONG>(40, GetTrueClientSize().cx / 4);
  ShowOverviewWnd(CRect(topRight.x - side, topRight.y, topRight.x, topRight.y + side), aspect);
}

void CZTView::Activate(CZTView* previous) {
  CZTView* holder = previous ? previous : GetViewWithOverView();
  if (holder && holder != this && holder->IsOverviewShown()) {
    // The overview stays where it is on the screen.
    CRect rect;
    holder->GetOverviewWindow()->GetWindowRect(&rect);
    holder->HideOverviewWnd();
    DoOverviewWindow(CPoint(rect.right, rect.top));
  }
  if (m_bNavigateOnActivate) {
    m_bNavigateOnActivate = false;
    Navigate();
  }
}

void CZTView::ReOverView() { UpdateOverviewWnd(nullptr, 0, nullptr); }

void CZTView::OnSize(UINT type, int cx, int cy) {
  {
    CScrollLockGuard guard(this);
    ZTSECPanView::OnSize(type, cx, cy);
  }
  UpdateWindowOffscreen();
}

LRESULT CZTView::OnScrollToBoxMessage(WPARAM, LPARAM lParam) {
  ScrollToBox(reinterpret_cast<CZTBox*>(lParam), false, false);
  return 0;
}

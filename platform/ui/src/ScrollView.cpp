#include "platform/ui/ScrollView.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/PaintDC.h"

namespace {

// The wrapper of a bar's widget, so the bar can be named as the window of a scroll message.
class CScrollBarWnd : public CWnd {
public:
  explicit CScrollBarWnd(QScrollBar* bar) { Attach(bar); }
  ~CScrollBarWnd() override { Detach(); }
};

QScrollBar* BarWidget(CWnd* control) { return control ? static_cast<QScrollBar*>(control->GetSafeHwnd()) : nullptr; }

UINT CodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    default:
      return SB_THUMBTRACK;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

CScrollView::~CScrollView() {
  for (Bar& bar : m_bars) delete bar.control;
}

BOOL CScrollView::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id) {
  if (!CView::Create(className, windowName, style, rect, parent, id)) return FALSE;
  for (int which : {SB_HORZ, SB_VERT}) {
    auto* widget = new QScrollBar(which == SB_HORZ ? Qt::Horizontal : Qt::Vertical, GetSafeHwnd());
    widget->hide();
    m_bars[which].control = new CScrollBarWnd(widget);
    QObject::connect(widget, &QAbstractSlider::actionTriggered, widget, [this, which, widget](int action) {
      const UINT code = CodeOfAction(action);
      SendMessage(which == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(WORD(code), WORD(widget->sliderPosition())),
                  LPARAM(widget));
    });
    // The view decides the position; the widget follows it.
    QObject::connect(widget, &QAbstractSlider::valueChanged, widget, [this, which](int) { SyncBar(which); });
    SyncBar(which);
  }
  LayoutBars();
  return TRUE;
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo*) {
  if (!dc || dc->IsPrinting()) return;
  dc->SetMapMode(MM_TEXT);
  dc->SetViewportOrg(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT));
}

void CScrollView::SetScrollInfo(int bar, int max, int page, int pos) {
  Bar& b = m_bars[bar];
  b.max = std::max(0, max);
  b.page = std::max(0, page);
  b.shown = b.page > 0 && b.max >= b.page;
  b.pos = std::clamp(pos, 0, std::max(0, GetScrollLimit(bar)));
  SyncBar(bar);
  LayoutBars();
}

int CScrollView::GetScrollPos(int bar) const { return m_bars[bar].pos; }

int CScrollView::SetScrollPos(int bar, int pos) {
  const int old = m_bars[bar].pos;
  m_bars[bar].pos = std::clamp(pos, 0, std::max(0, GetScrollLimit(bar)));
  SyncBar(bar);
  return old;
}

int CScrollView::GetScrollLimit(int bar) const {
  const Bar& b = m_bars[bar];
  return b.shown ? std::max(0, b.max - std::max(b.page, 1) + 1) : 0;
}

bool CScrollView::IsScrollBarActive(int bar) const { return m_bars[bar].shown && m_bars[bar].enabled; }

void CScrollView::ShowScrollBar(int bar, bool show) {
  m_bars[bar].shown = show;
  if (!show) m_bars[bar].pos = 0;
  SyncBar(bar);
  LayoutBars();
}

void CScrollView::EnableScrollBar(int bar, bool enable) {
  m_bars[bar].enabled = enable;
  SyncBar(bar);
}

CWnd* CScrollView::GetScrollBarCtrl(int bar) const { return m_bars[bar].control; }

int CScrollView::ScrollBarExtent() {
  QScrollBar probe(Qt::Vertical);
  return probe.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &probe);
}

CSize CScrollView::GetTrueClientSize() const {
  CRect rect;
  GetClientRect(&rect);
  return rect.Size();
}

CRect CScrollView::GetViewClientRect() const {
  CRect rect;
  GetClientRect(&rect);
  if (m_bars[SB_VERT].shown) rect.right = std::max(rect.left, rect.right - ScrollBarExtent());
  if (m_bars[SB_HORZ].shown) rect.bottom = std::max(rect.top, rect.bottom - ScrollBarExtent());
  return rect;
}

void CScrollView::InvalidateDeviceRect(const RECT& rect, bool) {
  if (QWidget* view = GetSafeHwnd()) view->update(QRect(int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)));
}

void CScrollView::ScrollWindow(int dx, int dy) {
  if (dx || dy) Invalidate(FALSE);
}

void CScrollView::SyncBar(int bar) {
  QScrollBar* widget = BarWidget(m_bars[bar].control);
  if (!widget) return;
  const Bar& b = m_bars[bar];
  const QSignalBlocker quiet(widget);
  widget->setRange(0, GetScrollLimit(bar));
  widget->setPageStep(std::max(1, b.page));
  widget->setSingleStep(std::max(1, int(bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy)));
  widget->setValue(b.pos);
  widget->setEnabled(b.enabled);
}

void CScrollView::LayoutBars() {
  QWidget* view = GetSafeHwnd();
  if (!view) return;
  const int extent = ScrollBarExtent();
  const CRect client = GetViewClientRect();
  if (QScrollBar* h = BarWidget(m_bars[SB_HORZ].control)) {
    h->setGeometry(0, client.bottom, client.Width(), extent);
    h->setVisible(m_bars[SB_HORZ].shown);
  }
  if (QScrollBar* v = BarWidget(m_bars[SB_VERT].control)) {
    v->setGeometry(client.right, 0, extent, client.Height());
    v->setVisible(m_bars[SB_VERT].shown);
  }
}

BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
  auto step = [&](int bar, UINT code) {
    const int line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    const int page = bar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    const int at = GetScrollPos(bar);
    switch (code) {
      case SB_TOP:
        return -at;
      case SB_BOTTOM:
        return GetScrollLimit(bar) - at;
      case SB_LINEUP:
        return -line;
      case SB_LINEDOWN:
        return line;
      case SB_PAGEUP:
        return -page;
      case SB_PAGEDOWN:
        return page;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        return int(pos) - at;
      default:
        return 0;
    }
  };
  const UINT h = scrollCode & 0xFF, v = (scrollCode >> 8) & 0xFF;
  const CSize delta(h == 0xFF ? 0 : step(SB_HORZ, h), v == 0xFF ? 0 : step(SB_VERT, v));
  return OnScrollBy(delta, doScroll);
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll) {
  int x = GetScrollPos(SB_HORZ), y = GetScrollPos(SB_VERT);
  const int nx = IsScrollBarActive(SB_HORZ) ? std::clamp(x + int(size.cx), 0, GetScrollLimit(SB_HORZ)) : x;
  const int ny = IsScrollBarActive(SB_VERT) ? std::clamp(y + int(size.cy), 0, GetScrollLimit(SB_VERT)) : y;
  if (nx == x && ny == y) return FALSE;
  if (doScroll) {
    SetScrollPos(SB_HORZ, nx);
    SetScrollPos(SB_VERT, ny);
    ScrollWindow(x - nx, y - ny);
  }
  return TRUE;
}

LRESULT CScrollView::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
  OnHScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
  return 0;
}

LRESULT CScrollView::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
  OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
  return 0;
}

void CScrollView::OnHScroll(UINT code, UINT pos, CWnd*) { OnScroll(0xFF00 | code, pos); }

void CScrollView::OnVScroll(UINT code, UINT pos, CWnd*) { OnScroll((code << 8) | 0xFF, pos); }

void CScrollView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CScrollView::OnSize(UINT, int, int) { LayoutBars(); }

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint) {
  const int notches = delta / WHEEL_DELTA;
  if (!notches) return FALSE;
  const int bar = IsScrollBarActive(SB_VERT) ? SB_VERT : SB_HORZ;
  const int line = bar == SB_VERT ? m_lineDev.cy : m_lineDev.cx;
  return OnScrollBy(bar == SB_VERT ? CSize(0, -notches * line) : CSize(-notches * line, 0));
}

void CZoomView::SetZoomLevel(float zoom) {
  if (zoom <= 0) return;
  if (zoom != m_fZoom) ReleaseOrigins();
  m_fZoom = zoom;
}

void CZoomView::HoldOrigin(int bar, int deviceOrigin) {
  const CRect client = GetViewClientRect();
  m_held[bar] = {true, deviceOrigin, bar == SB_HORZ ? client.Width() : client.Height()};
}

void CZoomView::ReleaseOrigins() { m_held[SB_HORZ] = m_held[SB_VERT] = {}; }

void CZoomView::SetLogicalSizes(int mapMode, const CSize& total) {
  ReleaseOrigins();
  m_iMapMode = mapMode;
  m_totalLog = CSize(std::max<LONG>(1, total.cx), std::max<LONG>(1, total.cy));
}

float CZoomView::FitScale(const CSize& device) const {
  if (m_totalLog.cx <= 0 || m_totalLog.cy <= 0 || device.cx <= 0 || device.cy <= 0) return m_fZoom;
  return std::min(float(device.cx) / float(m_totalLog.cx), float(device.cy) / float(m_totalLog.cy));
}

float CZoomView::EffectiveScale() const { return m_iZoomMode == kZoomPanOver ? FitScale(m_totalDev) : m_fZoom; }

void CZoomView::ZoomIn(CPoint* point, float factor) {
  SetZoomLevel(m_fZoom * factor);
  UpdateViewport(point);
}

void CZoomView::ZoomOut(CPoint* point, float factor) {
  if (factor > 0) SetZoomLevel(m_fZoom / factor);
  UpdateViewport(point);
}

void CZoomView::ZoomFit() {
  const CRect client = GetViewClientRect();
  if (client.IsRectEmpty()) return;
  SetZoomLevel(FitScale(GetTrueClientSize()));
  UpdateViewport(nullptr);
  ZoomLevelChanged();
}

void CZoomView::UpdateViewport(CPoint* logicalCentre) {
  const CPoint centre = logicalCentre ? *logicalCentre : GetLogicalCenterPoint();
  m_totalDev = CSize(LONG(m_totalLog.cx * m_fZoom + 0.5), LONG(m_totalLog.cy * m_fZoom + 0.5));
  const CRect client = GetViewClientRect();
  SetScrollInfo(SB_HORZ, m_totalDev.cx - 1, client.Width(), GetScrollPos(SB_HORZ));
  SetScrollInfo(SB_VERT, m_totalDev.cy - 1, client.Height(), GetScrollPos(SB_VERT));
  CenterOnLogicalPoint(centre);
  Invalidate(TRUE);
}

CPoint CZoomView::GetLogicalCenterPoint() const {
  const CRect client = GetViewClientRect();
  CPoint centre = client.CenterPoint();
  ViewDPtoLP(&centre);
  return centre;
}

void CZoomView::CenterOnLogicalPoint(CPoint point) {
  ViewLPtoDP(&point);
  const CRect client = GetViewClientRect();
  OnScrollBy(CSize(point.x - client.Width() / 2, point.y - client.Height() / 2));
}

CZoomView::CMapping CZoomView::Mapping() const {
  const float scale = EffectiveScale();
  CMapping map;
  map.viewportExt = CSize(std::max(1, int(std::lround(m_totalLog.cx * scale))),
                          std::max(1, int(std::lround(m_totalLog.cy * scale))));
  map.origin = m_iZoomMode == kZoomPanOver ? CPoint(0, 0) : CPoint(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT));
  if (m_iZoomMode == kZoomPanOver) return map;
  const CRect client = GetViewClientRect();
  const LONG clients[] = {client.Width(), client.Height()};
  const LONG extents[] = {map.viewportExt.cx, map.viewportExt.cy};
  LONG* origins[] = {&map.origin.x, &map.origin.y};
  for (int bar : {SB_HORZ, SB_VERT}) {
    const LONG room = clients[bar] - extents[bar];
    if (room < 0) continue;
    const CHeldOrigin& held = m_held[bar];
    if (held.held && held.client == clients[bar]) {
      *origins[bar] = std::clamp<LONG>(held.origin, 0, room);
    } else if (m_bCenter && room > 0) {
      *origins[bar] = room / 2;
    }
  }
  return map;
}

void CZoomView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  if (!dc) return;
  if (dc->IsPrinting()) {
    CScrollView::OnPrepareDC(dc, info);
    return;
  }
  const CMapping map = Mapping();
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(m_totalLog.cx, m_totalLog.cy);
  dc->SetViewportExt(map.viewportExt.cx, map.viewportExt.cy);
  dc->SetViewportOrg(map.origin.x, map.origin.y);
}

void CZoomView::ViewLPtoDP(POINT* points, int count) const {
  const CMapping map = Mapping();
  const double scale = EffectiveScale();
  for (int i = 0; i < count; ++i) {
    points[i].x = LONG(std::lround(points[i].x * scale)) + map.origin.x;
    points[i].y = LONG(std::lround(points[i].y * scale)) + map.origin.y;
  }
}

void CZoomView::ViewDPtoLP(POINT* points, int count) const {
  const CMapping map = Mapping();
  const double scale = EffectiveScale();
  if (scale <= 0) return;
  for (int i = 0; i < count; ++i) {
    points[i].x = LONG(std::lround((points[i].x - map.origin.x) / scale));
    points[i].y = LONG(std::lround((points[i].y - map.origin.y) / scale));
  }
}

void CZoomView::ViewLPtoDP(SIZE* size) const {
  const double scale = EffectiveScale();
  *size = SIZE{LONG(std::lround(size->cx * scale)), LONG(std::lround(size->cy * scale))};
}

void CZoomView::ViewDPtoLP(SIZE* size) const {
  const double scale = EffectiveScale();
  if (scale <= 0) return;
  *size = SIZE{LONG(std::lround(size->cx / scale)), LONG(std::lround(size->cy / scale))};
}

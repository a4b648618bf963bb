#include "ZTViewCtrl/PgMarginsCtl.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "core/ViewCtrlModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

namespace {

constexpr int kInset = 3, kHitSlack = 2;

int Round(double v) { return int(v + 0.5); }

}  // namespace

BEGIN_MESSAGE_MAP(CPgMarginsCtl, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPgMarginsCtl::CPgMarginsCtl() {
  m_cursors[0] = LoadResourceCursor(getZTViewCtrlResHinstance(), MAKEINTRESOURCEW(IDC_MOVE_ACROSS));
  m_cursors[1] = LoadResourceCursor(getZTViewCtrlResHinstance(), MAKEINTRESOURCEW(IDC_MOVE_UP_DOWN));
}

CPgMarginsCtl::~CPgMarginsCtl() {
  ReleaseDrager();
  for (HCURSOR cursor : m_cursors) DestroyCursor(cursor);
}

HCURSOR CPgMarginsCtl::CursorOf(int kind) const {
  if (kind == emkNone) return nullptr;
  return kind == emkLeft || kind == emkRight ? m_cursors[0] : m_cursors[1];
}

CRect CPgMarginsCtl::dragBand(int kind) const {
  const auto at = [this](double value) { return Round(m_scale * value); };
  const auto below = [this](double value) { return int(m_scale * value - 0.5); };
  const CRect& p = m_page;
  switch (kind) {
    case emkLeft: return CRect(p.left + at(m_minMargins.left), p.top, p.left + at(m_maxMargins.left), p.bottom);
    case emkRight: return CRect(p.right - at(m_maxMargins.right), p.top, p.right - at(m_minMargins.right), p.bottom);
    case emkTop: return CRect(p.left, p.top + at(m_minMargins.top), p.right, p.top + at(m_maxMargins.top));
    case emkBottom:
      return CRect(p.left, p.bottom - at(m_maxMargins.bottom), p.right, p.bottom - at(m_minMargins.bottom));
    case emkHeader: return CRect(p.left, p.top + below(m_margins.top), p.right, p.top + at(GetMaxHdr()));
    case emkFooter: return CRect(p.left, p.bottom - at(GetMaxFtr()), p.right, p.bottom - below(m_margins.bottom));
    default: return CRect();
  }
}

CPoint CPgMarginsCtl::confined(CPoint point) const {
  return CPoint(std::clamp<int>(point.x, m_band.left, std::max(m_band.left, m_band.right)),
                std::clamp<int>(point.y, m_band.top, std::max(m_band.top, m_band.bottom)));
}

CRect CPgMarginsCtl::lineAtPointer(CPoint point) const {
  if (m_dragKind == emkLeft || m_dragKind == emkRight) return CRect(point.x, m_page.top + 1, point.x + 1, m_page.bottom - 1);
  return CRect(m_page.left + 1, point.y, m_page.right - 1, point.y + 1);
}

void CPgMarginsCtl::SetupRects() {
  if (!m_pSettings) return;
  m_pSettings->getPgSize(m_pageSize);
  m_pSettings->getMinMargins(m_minMargins);
  m_pSettings->getMaxMargins(m_maxMargins);
  m_pSettings->getMargins(m_margins);
  m_header = m_pSettings->getHdr();
  m_footer = m_pSettings->getFtr();
  CRect client;
  GetClientRect(&client);
  CRect inner = client;
  inner.DeflateRect(kInset, kInset);
  if (m_pageSize.cx <= 0 || m_pageSize.cy <= 0 || inner.IsRectEmpty()) return;
  if (m_pageSize.cy < m_pageSize.cx) {
    m_scale = inner.Width() / m_pageSize.cx;
    m_page.left = inner.left;
    m_page.right = inner.right;
    m_page.top = kInset + Round((inner.Height() - m_pageSize.cy * m_scale) * 0.5);
    m_page.bottom = m_page.top + Round(m_pageSize.cy * m_scale);
  } else {
    m_scale = inner.Height() / m_pageSize.cy;
    m_page.top = inner.top;
    m_page.bottom = inner.bottom;
    m_page.left = kInset + Round((inner.Width() - m_pageSize.cx * m_scale) * 0.5);
    m_page.right = m_page.left + Round(m_pageSize.cx * m_scale);
  }
  for (int kind = emkLeft; kind <= emkFooter; ++kind) {
    const int at = lineAt(kind);
    const bool vertical = kind == emkLeft || kind == emkRight;
    m_hit[kind - 1] = vertical ? CRect(at - kHitSlack, m_page.top, at + kHitSlack, m_page.bottom)
                               : CRect(m_page.left, at - kHitSlack, m_page.right, at + kHitSlack);
  }
}

int CPgMarginsCtl::lineAt(int kind) const {
  switch (kind) {
    case emkLeft: return m_page.left + Round(m_scale * m_margins.left);
    case emkRight: return m_page.right - Round(m_scale * m_margins.right);
    case emkTop: return m_page.top + Round(m_scale * m_margins.top);
    case emkBottom: return m_page.bottom - Round(m_scale * m_margins.bottom);
    case emkHeader: return m_page.top + Round(m_scale * (m_margins.top + m_header));
    case emkFooter: return m_page.bottom - Round(m_scale * (m_margins.bottom + m_footer));
    default: return 0;
  }
}

int CPgMarginsCtl::HitTest(CPoint point) const {
  const int marked = m_pMarker ? m_pMarker->GetMarkedMargin() : emkNone;
  const auto in = [&](int kind) { return m_hit[kind - 1].PtInRect(point) != FALSE; };
  if (in(emkLeft)) return emkLeft;
  if (in(emkTop)) return marked == emkHeader && in(emkHeader) ? emkHeader : emkTop;
  if (in(emkRight)) return emkRight;
  if (in(emkBottom)) return marked == emkFooter && in(emkFooter) ? emkFooter : emkBottom;
  if (in(emkHeader)) return emkHeader;
  if (in(emkFooter)) return emkFooter;
  return emkNone;
}

double CPgMarginsCtl::valueAt(int kind, CPoint point) const {
  if (m_scale <= 0) return 0.0;
  switch (kind) {
    case emkLeft: return std::max((point.x - m_page.left) / m_scale, m_minMargins.left);
    case emkTop: return std::max((point.y - m_page.top) / m_scale, m_minMargins.top);
    case emkRight: return std::max((m_page.right - point.x) / m_scale, m_minMargins.right);
    case emkBottom: return std::max((m_page.bottom - point.y) / m_scale, m_minMargins.bottom);
    case emkHeader: return (point.y - lineAt(emkTop)) / m_scale;
    case emkFooter: return (lineAt(emkBottom) - point.y) / m_scale;
    default: return 0.0;
  }
}

void CPgMarginsCtl::notify(int kind) {
  if (!m_pEvents) return;
  switch (kind) {
    case emkLeft: m_pEvents->OnLeftMarginMoved(); break;
    case emkTop: m_pEvents->OnTopMarginMoved(); break;
    case emkRight: m_pEvents->OnRightMarginMoved(); break;
    case emkBottom: m_pEvents->OnBottomMarginMoved(); break;
    case emkHeader: m_pEvents->OnHeaderMoved(); break;
    case emkFooter: m_pEvents->OnFooterMoved(); break;
    default: break;
  }
}

void CPgMarginsCtl::UpdateMarker() {
  if (m_pMarker && GetSafeHwnd()) Invalidate();
}

void CPgMarginsCtl::OnLButtonDown(UINT, CPoint point) {
  const int kind = HitTest(point);
  if (kind == emkNone) return;
  if (m_pMarker) m_pMarker->SelectMargin(kind, true);
  const double values[] = {m_margins.left, m_margins.top, m_margins.right, m_margins.bottom, m_header, m_footer};
  m_bDrag = true;
  m_dragKind = kind;
  m_dragValue = m_dragStart = values[kind - 1];
  m_band = dragBand(kind);
  m_dragLine = CRect();
  if (GetSafeHwnd()) SetCapture(GetSafeHwnd());
}

void CPgMarginsCtl::OnMouseMove(UINT, CPoint point) {
  if (!m_bDrag) {
    ::SetCursor(CursorOf(HitTest(point)));
    if (m_pEvents) m_pEvents->OnPointerMoved();
    return;
  }
  ::SetCursor(CursorOf(m_dragKind));
  point = confined(point);
  m_dragValue = valueAt(m_dragKind, point);
  m_dragLine = lineAtPointer(point);
  notify(m_dragKind);
  if (GetSafeHwnd()) Invalidate();
}

void CPgMarginsCtl::OnLButtonUp(UINT, CPoint point) {
  if (!m_bDrag) return;
  m_dragValue = valueAt(m_dragKind, confined(point));
  SetupRects();
  if (GetSafeHwnd()) Invalidate();
  ReleaseDrager();
}

void CPgMarginsCtl::ReleaseDrager() {
  if (!m_bDrag) return;
  m_bDrag = false;
  m_dragKind = emkNone;
  m_dragLine = CRect();
  ReleaseCapture();
}

void CPgMarginsCtl::CancelDrag() {
  if (!m_bDrag) return;
  m_dragValue = m_dragStart;
  notify(m_dragKind);
  ReleaseDrager();
  SetupRects();
  if (GetSafeHwnd()) Invalidate();
}

void CPgMarginsCtl::OnPaint() {
  QWidget* window = GetSafeHwnd();
  if (!window || window->rect().isEmpty()) return;
  QPainter painter(window);
  const COLORREF back = GetSysColor(COLOR_BTNSHADOW);
  painter.fillRect(window->rect(), QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
  const QRect page(m_page.left, m_page.top, m_page.Width(), m_page.Height());
  painter.fillRect(page.translated(2, 2), Qt::black);
  painter.fillRect(page, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(page);
  const int marked = m_pMarker ? m_pMarker->GetMarkedMargin() : emkNone;
  for (int kind = emkLeft; kind <= emkFooter; ++kind) {
    painter.setPen(kind == marked ? QColor(255, 0, 255) : QColor(198, 195, 198));
    const int at = lineAt(kind);
    if (kind == emkLeft || kind == emkRight) painter.drawLine(at, m_page.top + 1, at, m_page.bottom - 1);
    else painter.drawLine(m_page.left + 1, at, m_page.right - 1, at);
  }
  if (m_bDrag && !m_dragLine.IsRectEmpty()) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(m_dragLine.left, m_dragLine.top, m_dragLine.Width(), m_dragLine.Height()), Qt::white);
  }
}

#include <algorithm>

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>

#include "platform/ui/Accelerators.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MiniDockFrame.h"

namespace {

struct CSide {
  UINT id;
  DWORD align;
  Qt::DockWidgetArea area;
};
// The framework's order of the dock bars.
constexpr CSide kSides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP, Qt::TopDockWidgetArea},
                            {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM, Qt::BottomDockWidgetArea},
                            {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT, Qt::LeftDockWidgetArea},
                            {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT, Qt::RightDockWidgetArea}};

// The main window's docking areas meet the views and each other without a separator of their own:
// the dock bars' splitters size them, and a separator's drag would only be undone by the next
// layout of the dock bars.
class CNoDockSeparatorStyle : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_DockWidgetSeparatorExtent ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() {
  if (m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
}

CDockBar* CFrameWnd::NewDockBar() { return new CDockBar; }

CMiniDockFrameWnd* CFrameWnd::NewFloatingFrame() { return new CMiniDockFrameWnd; }

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD style) {
  CMiniDockFrameWnd* frame = NewFloatingFrame();
  if (!frame->Create(this, style)) {
    delete frame;
    return nullptr;
  }
  frame->m_wndDockBar.m_pDockSite = this;
  return frame;
}

void CFrameWnd::EnableDocking(DWORD dockStyle) {
  auto* window = qobject_cast<QMainWindow*>(GetSafeHwnd());
  if (!window) return;
  if (!dynamic_cast<CNoDockSeparatorStyle*>(window->style())) {
    auto* style = new CNoDockSeparatorStyle;
    style->setParent(window);
    window->setStyle(style);
  }
  for (const CSide& side : kSides) {
    if (!(dockStyle & side.align) || GetDockBar(side.id)) continue;
    std::unique_ptr<CDockBar> bar(NewDockBar());
    bar->m_pDockSite = this;
    if (!bar->Create(this, WS_CHILD | WS_VISIBLE | side.align, side.id)) continue;
    auto* dock = new QDockWidget(window);
    dock->setObjectName(QString::number(side.id, 16));
    auto* noTitle = new QWidget(dock);
    noTitle->setFixedSize(0, 0);
    dock->setTitleBarWidget(noTitle);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(side.area);
    dock->setWidget(bar->GetSafeHwnd());
    window->addDockWidget(side.area, dock, (side.align & CBRS_ORIENT_HORZ) ? Qt::Vertical : Qt::Horizontal);
    dock->hide();
    m_dockBars.push_back(std::move(bar));
  }
}

CDockBar* CFrameWnd::GetDockBar(UINT id) const {
  for (const auto& bar : m_dockBars)
    if (UINT(bar->GetDlgCtrlID()) == id) return bar.get();
  return nullptr;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : m_listControlBars)
    if (UINT(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect) {
  CDockBar* dockBar = dockBarId ? GetDockBar(dockBarId) : nullptr;
  for (const CSide& side : kSides) {
    if (dockBar || dockBarId) break;
    if (bar->m_dwDockStyle & side.align) dockBar = GetDockBar(side.id);
  }
  DockControlBar(bar, dockBar, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect) {
  if (!bar || !dockBar || !bar->GetSafeHwnd()) return;
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
    m_listControlBars.push_back(bar);
  bar->m_pDockSite = this;
  CDockBar* old = bar->m_pDockBar;
  if (old) old->RemoveControlBar(bar);
  dockBar->DockControlBar(bar, rect);
  if (dockBar->IsFloatingDockBar()) {
    bar->OnBarFloat();
  } else {
    bar->OnBarDock();
  }
  RemoveFloatingFrameOf(old);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
  if (!bar || !bar->GetSafeHwnd()) return;
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
    m_listControlBars.push_back(bar);
  bar->m_pDockSite = this;
  CDockBar* old = bar->m_pDockBar;
  if (old && old->IsFloatingDockBar() && old->GetDockedCount() == 1) {
    if (CWnd* frame = old->GetParent()) {
      const QWidget* widget = frame->GetSafeHwnd();
      frame->MoveWindow(point.x, point.y, widget->width(), widget->height());
    }
    return;
  }
  CMiniDockFrameWnd* frame = CreateFloatingFrame(style | (bar->m_dwDockStyle & CBRS_FLOAT_MULTI));
  if (!frame) return;
  const bool hidden = bar->GetSafeHwnd()->isHidden();
  if (old) old->RemoveControlBar(bar);
  frame->m_wndDockBar.DockControlBar(bar);
  bar->OnBarFloat();
  frame->RecalcLayout();
  CRect place;
  frame->GetWindowRect(&place);
  frame->MoveWindow(point.x, point.y, place.Width(), place.Height());
  frame->ShowWindow(hidden ? SW_HIDE : SW_SHOWNA);
  RemoveFloatingFrameOf(old);
}

void CFrameWnd::RemoveFloatingFrameOf(CDockBar* dockBar) {
  if (!dockBar || !dockBar->IsFloatingDockBar() || dockBar->GetDockedCount() > 0) return;
  CWnd* frame = dockBar->GetParent();
  if (!frame) return;
  frame->ShowWindow(SW_HIDE);
  // Later: the frame may be inside one of its own messages (a drag from its caption).
  QPointer<QWidget> widget = frame->GetSafeHwnd();
  QTimer::singleShot(0, widget, [widget] {
    if (CWnd* wnd = CWnd::FromHandle(widget)) wnd->DestroyWindow();
  });
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  if (!bar || !bar->GetSafeHwnd()) return;
  bar->GetSafeHwnd()->setVisible(show);
  CDockBar* dockBar = bar->m_pDockBar;
  if (!dockBar) return;
  if (dockBar->IsFloatingDockBar()) {
    if (CWnd* frame = dockBar->GetParent()) frame->ShowWindow(dockBar->GetDockedVisibleCount() > 0 ? SW_SHOWNA : SW_HIDE);
  }
  if (delay) {
    DelayRecalcLayout();
  } else {
    dockBar->LayoutBars();
  }
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) { std::erase(m_listControlBars, bar); }

DWORD CFrameWnd::CanDock(const CRect& rect, DWORD dockStyle, CDockBar** dockBar) const {
  for (const CSide& side : kSides) {
    CDockBar* bar = GetDockBar(side.id);
    if (!bar || !(dockStyle & side.align)) continue;
    CRect meet;
    if (!meet.IntersectRect(bar->GetDockRect(), rect)) continue;
    if (dockBar) *dockBar = bar;
    return side.align;
  }
  return 0;
}

CRect CFrameWnd::GetViewsRect() const {
  const auto* window = qobject_cast<const QMainWindow*>(GetSafeHwnd());
  const QWidget* views = window && window->centralWidget() ? window->centralWidget() : GetSafeHwnd();
  if (!views) return CRect();
  const QPoint origin = views->mapToGlobal(QPoint(0, 0));
  return CRect(origin.x(), origin.y(), origin.x() + views->width(), origin.y() + views->height());
}

void CFrameWnd::RecalcLayout(BOOL) {
  m_bLayoutPending = false;
  for (const auto& bar : m_dockBars) bar->LayoutBars();
}

void CFrameWnd::DelayRecalcLayout() {
  if (m_bLayoutPending || !GetSafeHwnd()) return;
  m_bLayoutPending = true;
  QPointer<QWidget> widget = GetSafeHwnd();
  QTimer::singleShot(0, widget, [this, widget] {
    if (widget && m_bLayoutPending) RecalcLayout();
  });
}

#include "ZTViewCtrl/ZTDockContext.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QRubberBand>

#include "ZTViewCtrl/DockingWndTabbed.h"

namespace {

// How far a floating bar must move before it docks (|dx| + |dy|).
constexpr int kDockThreshold = 4;

bool IsSelfOrChild(CWnd* wnd, CWnd* of) {
  return wnd && of && of->GetSafeHwnd() &&
         (wnd->GetSafeHwnd() == of->GetSafeHwnd() || of->GetSafeHwnd()->isAncestorOf(wnd->GetSafeHwnd()));
}

}  // namespace

CZTDockContext::CZTDockContext(CControlBar* bar)
    : SECDockContext(bar), m_bDockingWnd(dynamic_cast<CDockingWndTabbed*>(bar) != nullptr) {}

CPaletteManager* CZTDockContext::Manager() const {
  auto* frame = dynamic_cast<IADFrame*>(m_pBar->m_pDockSite);
  return frame ? frame->GetFramePaletteManager() : nullptr;
}

void CZTDockContext::SetStatus(UINT message, WPARAM wParam) {
  if (m_pDockSite && m_pDockSite->GetSafeHwnd()) m_pDockSite->SendMessage(message, wParam, 0);
}

CWnd* CZTDockContext::WindowAt(CPoint point) {
  // Floating frames (tool windows) lie above the main window; the drag's rectangle is no window.
  const QPoint at(int(point.x), int(point.y));
  QWidget* top = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || qobject_cast<QRubberBand*>(window) || !window->frameGeometry().contains(at)) continue;
    if (!top || (window->windowFlags() & Qt::Tool) == Qt::Tool) top = window;
  }
  QWidget* widget = top ? top->childAt(top->mapFromGlobal(at)) : nullptr;
  if (!widget) widget = top;
  for (; widget; widget = widget->parentWidget())
    if (CWnd* wnd = CWnd::FromHandle(widget)) return wnd;
  return nullptr;
}

BOOL CZTDockContext::StartDrag(CPoint point) {
  m_nResult = kNothing;
  if (m_bDragDetect && !DragDetect(m_pBar, point)) return FALSE;
  m_ptDragStart = point;
  m_pDropTarget = nullptr;
  m_nHoveredTab = -1;
  m_pDockSite = m_pBar->m_pDockSite;
  SetStatus(WM_SETMESSAGESTRING, kDragHint);
  const BOOL accepted = SECDockContext::StartDrag(point);
  if (accepted && m_nResult == kNothing) m_nResult = kDockedOrFloated;
  return accepted;
}

void CZTDockContext::Move(CPoint point) {
  m_pDropTarget = nullptr;
  SECDockContext::Move(point);
  if (!m_bDockingWnd) return;
  CWnd* under = WindowAt(point);
  if (m_pTabSource) {
    CDocked3DTabControl& strip = m_pTabSource->GetTabControl();
    if (under == &strip) {
      CPoint local = point;
      strip.ScreenToClient(&local);
      m_nHoveredTab = strip.HitTest(local);
      if (m_nHoveredTab >= 0) {
        m_nResult = kBackOnOwnStrip;
        m_bStopTracking = TRUE;
      }
      return;
    }
    if (IsSelfOrChild(under, m_pTabSource)) return;
  }
  if (!under || IsSelfOrChild(under, m_pBar) || under->SendMessage(WM_QUERYCONTAINSBAR, WPARAM(m_pBar), 0) == 1) return;
  TQueryTabDock query;
  query.source = m_pBar->GetSafeHwnd();
  POINT at = point;
  if (under->SendMessage(WM_QUERYTABDOCK, WPARAM(&at), LPARAM(&query)) != 1 || !query.target) return;
  m_pDropTarget = query.target;
  CRect target(query.rect);
  target.DeflateRect(1, 1);
  ShowDragRect(target, true);
}

void CZTDockContext::CancelLoop() {
  SECDockContext::CancelLoop();
  SetStatus(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CZTDockContext::EndDrag() {
  CancelLoop();
  if (m_bDockingWnd && m_pDropTarget) {
    CPaletteManager* manager = Manager();
    auto* bar = static_cast<CDockingWndTabbed*>(m_pBar);
    if (manager && m_pTabSource && m_nDraggedPalette >= 0) {
      manager->AttachDockingWndTabbed(m_pTabSource, m_pDropTarget, unsigned(m_nDraggedPalette));
      m_nResult = kAttached;
    } else if (manager) {
      manager->MergeDockingWndTabbed(bar, m_pDropTarget);
    }
    m_pDropTarget = nullptr;
    return;
  }
  const int moved = std::abs(m_ptLast.x - m_ptDragStart.x) + std::abs(m_ptLast.y - m_ptDragStart.y);
  if (m_pBar->IsFloating() && moved <= kDockThreshold) m_dwOverDockStyle = 0;
  const bool docks = m_dwOverDockStyle != 0;
  SECDockContext::EndDrag();
  if (docks)
    if (auto* window = dynamic_cast<CDockingWndTabbed*>(m_pBar)) window->m_nLastParentId = -1;
}

void CZTDockContext::ToggleDocking() {
  auto* window = dynamic_cast<CDockingWndTabbed*>(m_pBar);
  CPaletteManager* manager = Manager();
  if (window && manager && window->IsFloating() && window->m_nLastParentId != -1) {
    if (CDockingWndTabbed* parent = manager->FindDockingWndTabbed(UINT(window->m_nLastParentId))) {
      manager->MergeDockingWndTabbed(window, parent);
      return;
    }
  }
  SECDockContext::ToggleDocking();
}

BEGIN_MESSAGE_MAP(SECDockBarZT, SECDockBar)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void SECDockBarZT::NormalizeRow(int start, CControlBar* bar, int& countA, int& countB) {
  countA = countB = 0;
  if (bar) start = RowStart(bar);
  std::vector<SECControlBar*> row;
  int visible = 0, others = 0;
  for (int i = std::max(start, 0); start >= 0 && i < int(m_arrBars.size()) && m_arrBars[size_t(i)]; ++i) {
    CControlBar* member = m_arrBars[size_t(i)];
    const bool shown = member->GetSafeHwnd() && !member->GetSafeHwnd()->isHidden();
    auto* kit = dynamic_cast<SECControlBar*>(member);
    if (shown) ++visible;
    if (shown && kit && member != bar) ++others;
    if (kit) row.push_back(kit);
  }
  const auto shown = [](SECControlBar* member) { return member->GetSafeHwnd() && !member->GetSafeHwnd()->isHidden(); };
  // A dock bar that does not show yet (before the program's window first shows) has only a stale
  // size: its bars keep the shares they were given until it shows and is laid out.
  if (!GetSafeHwnd() || !GetSafeHwnd()->isVisible()) {
    for (SECControlBar* member : row)
      if (shown(member)) ++((member->m_dwExStyle & 0x4) ? countB : countA);
    return;
  }
  CRect client;
  GetClientRect(&client);
  const int length = (IsHorzDockBar() ? client.Width() : client.Height()) - kSplitter * std::max(visible - 1, 0);
  if (start >= 0) m_fMinShare = length > 0 ? std::min(1.0f, float(kLeastLength) / float(length)) : 0.05f;
  const float least = m_fMinShare;
  float most = kMostShare;
  // A docking window leaves the others of its row their captions.
  if (dynamic_cast<CDockingWndTabbed*>(bar) && visible > 0 && length - kLeastLength * others > 0)
    most = float(length - kLeastLength * others) / float(length);
  auto* sized = dynamic_cast<SECControlBar*>(bar);
  SECControlBar* pinned = nullptr;
  if (sized && shown(sized) && sized->m_fRowShare > most) {
    sized->m_fRowShare = most;
    pinned = sized;
    sized = nullptr;
  }
  float placed = 0, free = 0;
  for (SECControlBar* member : row) {
    if (!shown(member)) {
      member->m_bRowPlaced = false;
      continue;
    }
    ++((member->m_dwExStyle & 0x4) ? countB : countA);
    if (member->m_bRowPlaced && member != sized) {
      placed += std::max(member->m_fRowShare, least);
    } else {
      member->m_fRowShare = std::min(std::max(member->m_fRowShare, least), most);
      free += member->m_fRowShare;
    }
  }
  if (free > 0) {
    float factor = 1 / free;
    if (placed > 0) {
      free = std::min(free, most);
      // Below the free sum the placed bars' own factor would turn negative: the free bars then
      // take their sum of the row.
      factor = placed == free ? 1 : placed > free ? placed / (placed - free) : placed / (1 - free);
    }
    for (SECControlBar* member : row)
      if (shown(member) && (!member->m_bRowPlaced || member == sized)) {
        member->m_fRowShare = std::max(member->m_fRowShare * factor, least);
        member->m_bRowPlaced = true;
        placed += member->m_fRowShare;
      }
  }
  if (placed > 0)
    for (SECControlBar* member : row)
      if (shown(member) && member != pinned) member->m_fRowShare = std::max(member->m_fRowShare / placed, least);
}

void SECDockBarZT::CalcTrackingLimits(Splitter* splitter) {
  if (!splitter) return;
  if (splitter->acrossRows) {
    SECDockBar::CalcTrackingLimits(splitter);
    const int edge = RowEdge(*splitter), thickness = RowThickness(*splitter);
    CRect views = m_pDockSite ? m_pDockSite->GetViewsRect() : CRect();
    ScreenToClient(reinterpret_cast<POINT*>(&views.left));
    ScreenToClient(reinterpret_cast<POINT*>(&views.right));
    const bool horz = IsHorzDockBar();
    if (ViewsBeforeRows()) {
      splitter->lowest = std::min((horz ? views.top : views.left) + kLeastLength, edge);
      splitter->highest = edge + thickness - kLeastLength;
    } else {
      splitter->lowest = edge - thickness + kLeastLength;
      splitter->highest = std::max((horz ? views.bottom : views.right) - kLeastLength, splitter->highest);
    }
    return;
  }
  int before = 0, after = 0;
  CountBarsBeside(*splitter, before, after);
  CRect client;
  GetClientRect(&client);
  constexpr int kKept = kLeastLength + kSplitter;
  splitter->lowest = (IsHorzDockBar() ? client.left : client.top) + kKept * before - kSplitter;
  splitter->highest = (IsHorzDockBar() ? client.right : client.bottom) - kKept * after + kSplitter;
}

void SECDockBarZT::OnContextMenu(CWnd*, CPoint point) {
  auto* frame = dynamic_cast<IADFrame*>(m_pDockSite);
  CPaletteManager* manager = frame ? frame->GetFramePaletteManager() : nullptr;
  if (manager && manager->GetADFrame()) manager->GetADFrame()->ShowDockBarContextMenu(point);
}

BEGIN_MESSAGE_MAP(CZTFloatingDockFrame, CMiniDockFrameWnd)
ON_MESSAGE(WM_QUERYTABDOCK, OnQueryTabDock)
ON_MESSAGE(WM_QUERYCONTAINSBAR, OnQueryContainsBar)
ON_MESSAGE(WM_NCRBUTTONDOWN, OnNcRButtonDown)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDockingWndTabbed* CZTFloatingDockFrame::HeldDockingWnd() const {
  return dynamic_cast<CDockingWndTabbed*>(GetFirstBar());
}

void CZTFloatingDockFrame::SetCaption(LPCWSTR text) {
  SetWindowText(text);
  m_wndDockBar.SetWindowText(text);
  Invalidate();
}

LRESULT CZTFloatingDockFrame::OnQueryTabDock(WPARAM point, LPARAM record) {
  auto* query = reinterpret_cast<TQueryTabDock*>(record);
  const auto* at = reinterpret_cast<const POINT*>(point);
  CDockingWndTabbed* held = HeldDockingWnd();
  if (!query || !at || !held || HitTest(*at) != HTCAPTION) return 0;
  query->target = held;
  CRect client;
  held->GetWindowRect(&client);
  query->rect = client;
  return 1;
}

LRESULT CZTFloatingDockFrame::OnQueryContainsBar(WPARAM bar, LPARAM) {
  return GetFirstBar() == reinterpret_cast<CControlBar*>(bar) ? 1 : 0;
}

LRESULT CZTFloatingDockFrame::OnNcRButtonDown(WPARAM, LPARAM point) {
  if (CDockingWndTabbed* held = HeldDockingWnd())
    held->SendMessage(WM_CONTEXTMENU, WPARAM(held->GetSafeHwnd()), point);
  return 0;
}

void CZTFloatingDockFrame::OnClose() {
  CMiniDockFrameWnd::OnClose();
  if (CDockingWndTabbed* held = HeldDockingWnd()) {
    held->RemoveAllTabs();
    if (CPaletteManager* manager = held->GetManager()) manager->NotifyPalettes();
  }
}

#include <algorithm>

#include <QDockWidget>
#include <QMainWindow>

#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"

CControlBar::~CControlBar() {
  // A bar that goes first leaves its dock bar.
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  delete m_pDockContext;
}

void CControlBar::EnableDocking(DWORD dockStyle) {
  m_dwDockStyle = dockStyle;
  if (!m_pDockContext) m_pDockContext = new CDockContext(this);
}

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM) {
  // The bar's own shown flag (and its dock bar's), whatever its parents show.
  const auto shown = [](const CWnd* wnd) { return wnd->GetSafeHwnd() && !wnd->GetSafeHwnd()->isHidden(); };
  if (!shown(this) || (m_pDockBar && !shown(m_pDockBar))) return 0;
  auto* target = dynamic_cast<CFrameWnd*>(GetOwner());
  if (!target) target = GetParentFrame();
  if (target) OnUpdateCmdUI(target, BOOL(disableIfNoHandler));
  return 0;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
  HWND widget = GetSafeHwnd();
  return widget ? CSize(widget->width(), widget->height()) : CSize(0, 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & (LM_HORZ | LM_HORZDOCK)) != 0);
}

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating) { m_dwStyle = 0; }

CDockBar::~CDockBar() {
  for (CControlBar* bar : m_arrBars)
    if (bar && bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
  if (!CWnd::Create(nullptr, nullptr, style | WS_CHILD, CRect(), parent, id)) return FALSE;
  // A press on a bar leaves the focus where it is, as on Windows: a text being edited keeps it.
  GetSafeHwnd()->setFocusPolicy(Qt::NoFocus);
  return TRUE;
}

void CDockBar::DockControlBar(CControlBar* bar, const RECT* rect) {
  HWND widget = bar->GetSafeHwnd();
  if (!widget || !GetSafeHwnd()) return;
  RemoveControlBar(bar);
  const bool hidden = widget->isHidden();
  widget->setParent(GetSafeHwnd());
  widget->setVisible(!hidden);
  bar->m_pDockBar = this;
  bar->SetBarStyle((bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY) |
                   (m_bFloating ? CBRS_FLOATING : 0));
  if (!rect || m_arrBars.empty()) {
    m_arrBars.push_back(bar);
    m_arrBars.push_back(nullptr);
    LayoutBars();
    return;
  }
  // The row whose band holds the rectangle's near edge, and the place along it.
  CPoint nearCorner(rect->left, rect->top);
  ScreenToClient(&nearCorner);
  const bool horz = IsHorzDockBar();
  const int across = horz ? nearCorner.y : nearCorner.x, along = horz ? nearCorner.x : nearCorner.y;
  int offset = 0;
  size_t rowStart = 0;
  for (size_t i = 0; i < m_arrBars.size(); ++i) {
    if (m_arrBars[i]) continue;
    int thickness = 0;
    for (size_t j = rowStart; j < i; ++j) {
      const CSize size = m_arrBars[j]->CalcFixedLayout(FALSE, horz);
      thickness = std::max<int>(thickness, horz ? size.cy : size.cx);
    }
    if (across < offset) break;  // before this row: a new row here
    if (across < offset + thickness) {
      size_t at = rowStart;
      while (at < i) {
        CRect place;
        m_arrBars[at]->GetWindowRect(&place);
        ScreenToClient(reinterpret_cast<POINT*>(&place.left));
        if ((horz ? place.left : place.top) > along) break;
        ++at;
      }
      m_arrBars.insert(m_arrBars.begin() + std::ptrdiff_t(at), bar);
      LayoutBars();
      return;
    }
    offset += thickness;
    rowStart = i + 1;
  }
  // A new row before the row it stopped at, or after the last.
  const auto placed = m_arrBars.insert(m_arrBars.begin() + std::ptrdiff_t(rowStart), bar);
  m_arrBars.insert(placed + 1, nullptr);
  LayoutBars();
}

void CDockBar::InsertBar(CControlBar* bar, int column, int row) {
  std::vector<std::vector<CControlBar*>> rows;
  for (int r = 0; !GetRow(r).empty(); ++r) rows.push_back(GetRow(r));
  if (row < 0 || size_t(row) >= rows.size()) {
    rows.push_back({bar});
  } else {
    auto& line = rows[size_t(row)];
    line.insert(line.begin() + std::clamp<std::ptrdiff_t>(column, 0, std::ptrdiff_t(line.size())), bar);
  }
  m_arrBars.clear();
  for (const auto& line : rows) {
    m_arrBars.insert(m_arrBars.end(), line.begin(), line.end());
    m_arrBars.push_back(nullptr);
  }
}

std::vector<CControlBar*> CDockBar::GetRow(int row) const {
  std::vector<CControlBar*> bars;
  int index = 0;
  for (CControlBar* bar : m_arrBars) {
    if (!bar) {
      if (index++ == row) return bars;
      bars.clear();
    } else {
      bars.push_back(bar);
    }
  }
  return {};
}

BOOL CDockBar::RemoveControlBar(CControlBar* bar) {
  const auto found = std::find(m_arrBars.begin(), m_arrBars.end(), bar);
  if (found == m_arrBars.end()) return FALSE;
  m_arrBars.erase(found);
  // No empty rows.
  for (size_t i = 0; i < m_arrBars.size();)
    if (!m_arrBars[i] && (i == 0 || !m_arrBars[i - 1])) {
      m_arrBars.erase(m_arrBars.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
  LayoutBars();
  return TRUE;
}

int CDockBar::GetDockedCount() const {
  return int(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* bar) { return bar != nullptr; }));
}

int CDockBar::GetDockedVisibleCount() const {
  return int(std::count_if(m_arrBars.begin(), m_arrBars.end(),
                           [](CControlBar* bar) { return bar && bar->GetSafeHwnd() && !bar->GetSafeHwnd()->isHidden(); }));
}

CRect CDockBar::GetDockRect() const {
  HWND widget = GetSafeHwnd();
  if (!widget) return CRect();
  CRect rect;
  if (widget->isVisible() && widget->width() > 0 && widget->height() > 0) {
    GetWindowRect(&rect);
    return rect;
  }
  // Hidden: a band along the frame's inside.
  auto* window = m_pDockSite ? qobject_cast<QMainWindow*>(m_pDockSite->GetSafeHwnd()) : nullptr;
  QWidget* inside = window && window->centralWidget() ? window->centralWidget() : window;
  if (!inside) return rect;
  const QPoint origin = inside->mapToGlobal(QPoint(0, 0));
  const CRect area(origin.x(), origin.y(), origin.x() + inside->width(), origin.y() + inside->height());
  switch (m_dwStyle & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
      return CRect(area.left, area.top, area.right, area.top + 1);
    case CBRS_ALIGN_BOTTOM:
      return CRect(area.left, area.bottom - 1, area.right, area.bottom);
    case CBRS_ALIGN_LEFT:
      return CRect(area.left, area.top, area.left + 1, area.bottom);
    default:
      return CRect(area.right - 1, area.top, area.right, area.bottom);
  }
}

int CDockBar::RowLength(bool horz) const {
  // Until Qt lays the dock bar out, its size is not yet its side's: the frame's is nearer.
  const QWidget* widget = GetSafeHwnd();
  if (widget && !widget->isVisible() && m_pDockSite && m_pDockSite->GetSafeHwnd()) widget = m_pDockSite->GetSafeHwnd();
  return !widget ? 0 : horz ? widget->width() : widget->height();
}

int CDockBar::PlaceRows(bool commit) {
  const bool horz = IsHorzDockBar() || m_bFloating;
  CRect client;
  GetClientRect(&client);
  const int length = RowLength(horz);
  const DWORD mode = (horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK | LM_LENGTHY) | (commit ? LM_COMMIT : 0);
  const auto shown = [](const CControlBar* bar) { return bar->GetSafeHwnd() && !bar->GetSafeHwnd()->isHidden(); };
  const bool viewsBefore = ViewsBeforeRows();
  int offset = 0, thickness = 0, along = 0, shared = length, rowSpace = 0;
  size_t rowIndex = 0;
  bool rowStart = true;
  for (size_t i = 0; i < m_arrBars.size(); ++i) {
    CControlBar* bar = m_arrBars[i];
    if (!bar) {
      offset += thickness + (viewsBefore ? 0 : rowSpace);
      thickness = along = rowSpace = 0;
      rowStart = true;
      rowIndex = i + 1;
      continue;
    }
    if (!shown(bar)) continue;
    if (m_bFloating) {
      if (commit) {
        bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        bar->MoveWindow(client);
      }
      continue;
    }
    if (rowStart) {
      int room = 0;
      for (size_t j = i + 1; j < m_arrBars.size() && m_arrBars[j]; ++j)
        if (shown(m_arrBars[j])) room += SpaceBefore(j);
      shared = std::max(1, length - room);
      rowStart = false;
      rowSpace = SpaceBesideRow(rowIndex);
      if (viewsBefore) offset += rowSpace;
    }
    int space = along > 0 ? SpaceBefore(i) : 0;
    const CSize size = bar->CalcDynamicLayout(shared, mode);
    const int alongSize = horz ? size.cx : size.cy, acrossSize = horz ? size.cy : size.cx;
    // A bar that would run past the row's end goes below the row's bars before it.
    if (along > 0 && along + space + alongSize > length) {
      offset += thickness;
      thickness = along = space = 0;
    }
    along += space;
    if (commit)
      bar->MoveWindow(horz ? CRect(along, offset, along + alongSize, offset + acrossSize)
                           : CRect(offset, along, offset + acrossSize, along + alongSize));
    along += alongSize;
    thickness = std::max(thickness, acrossSize);
  }
  return offset + thickness;
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL) {
  const int thickness = PlaceRows(false);
  return IsHorzDockBar() ? CSize(0, thickness) : CSize(thickness, 0);
}

void CDockBar::LayoutBars() {
  if (m_bPlacing || !GetSafeHwnd()) return;
  m_bPlacing = true;
  auto* dock = qobject_cast<QDockWidget*>(GetSafeHwnd()->parentWidget());
  auto* window = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
  if (dock && window) {
    const int thickness = PlaceRows(false);
    const bool horz = IsHorzDockBar();
    // The other way 1, as a widget without a layout has no minimum of its own; set before the
    // dock shows, whose layout would otherwise take a minimum of no size at all.
    GetSafeHwnd()->setMinimumSize(horz ? 1 : std::max(thickness, 1), horz ? std::max(thickness, 1) : 1);
    dock->setVisible(GetDockedVisibleCount() > 0);
    if (thickness > 0) window->resizeDocks({dock}, {thickness}, horz ? Qt::Vertical : Qt::Horizontal);
  }
  PlaceRows(true);
  m_bPlacing = false;
}

// A new length may wrap the bars anew, so the thickness is asked again.
void CDockBar::OnSize(UINT, int, int) { LayoutBars(); }

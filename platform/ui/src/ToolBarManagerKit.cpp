#include "platform/ui/ToolBarManagerKit.h"

#include <algorithm>

#include "platform/ui/Frame.h"

namespace {

// Where a toolbar floats that has no dock place: this far into the frame from its top-left corner.
constexpr int kFloatOffset = 50;

CPoint FloatPoint(const CFrameWnd& frame) {
  CRect place;
  frame.GetWindowRect(&place);
  return CPoint(place.left + kFloatOffset, place.top + kFloatOffset);
}

// The row and column of the bar on the dock bar; false when it is not there.
bool Locate(const CDockBar& dockBar, const CControlBar* bar, int& row, int& column) {
  for (row = 0;; ++row) {
    const std::vector<CControlBar*> line = dockBar.GetRow(row);
    if (line.empty()) return false;
    const auto found = std::find(line.begin(), line.end(), bar);
    if (found != line.end()) {
      column = int(found - line.begin());
      return true;
    }
  }
}

}  // namespace

SECToolBarManager::SECToolBarManager(CFrameWnd* frame) : m_pFrameWnd(frame) {}

SECToolBarManager::~SECToolBarManager() {
  for (SECCustomToolBar* bar : m_toolBars) {
    if (m_pFrameWnd) m_pFrameWnd->RemoveControlBar(bar);
    delete bar;
  }
}

void SECToolBarManager::DefineDefaultToolBar(UINT id, LPCWSTR title, UINT count, const UINT* buttons, DWORD alignment,
                                             UINT dockBarId, UINT dockNextTo, BOOL docked, BOOL visible) {
  SECDefaultToolBar definition;
  definition.id = id;
  definition.title = title ? title : u"";
  if (buttons) definition.buttons.assign(buttons, buttons + count);
  definition.alignment = alignment;
  definition.dockBarId = dockBarId;
  definition.dockNextTo = dockNextTo;
  definition.docked = docked != FALSE;
  definition.visible = visible != FALSE;
  const auto same = std::find_if(m_defaults.begin(), m_defaults.end(), [id](const auto& d) { return d.id == id; });
  if (same != m_defaults.end()) {
    *same = std::move(definition);
  } else {
    m_defaults.push_back(std::move(definition));
  }
}

SECCustomToolBar* SECToolBarManager::FindToolBar(UINT id) const {
  const auto found = std::find_if(m_toolBars.begin(), m_toolBars.end(),
                                  [id](const SECCustomToolBar* bar) { return UINT(bar->GetDlgCtrlID()) == id; });
  return found == m_toolBars.end() ? nullptr : *found;
}

bool SECToolBarManager::IsUserToolBar(const CControlBar* bar) const {
  return bar && UINT(bar->GetDlgCtrlID()) >= kFirstUserId &&
         std::find(m_toolBars.begin(), m_toolBars.end(), bar) != m_toolBars.end();
}

SECCustomToolBar* SECToolBarManager::CreateToolBar(UINT id, LPCWSTR title, const std::vector<UINT>& buttons,
                                                   DWORD alignment) {
  if (!m_factory || !m_pFrameWnd || !m_pFrameWnd->GetSafeHwnd()) return nullptr;
  std::unique_ptr<SECCustomToolBar> bar(m_factory());
  if (!bar) return nullptr;
  if (m_pBmpMgr) bar->SetBmpMgr(m_pBmpMgr);
  bar->m_pManager = this;
  if (!bar->Create(nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrameWnd, id)) return nullptr;
  bar->SetOwner(m_pFrameWnd);
  // Every button shows its tip, and its prompt in the status bar while the mouse is over it.
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  if (!buttons.empty()) bar->SetButtons(buttons.data(), int(buttons.size()));
  ApplyCoolLook(bar.get());
  bar->EnableDocking(alignment);
  m_toolBars.push_back(bar.get());
  return bar.release();
}

void SECToolBarManager::PlaceDefault(SECCustomToolBar* bar, const SECDefaultToolBar& definition) {
  CDockBar* dockBar = definition.docked ? m_pFrameWnd->GetDockBar(definition.dockBarId) : nullptr;
  if (!definition.visible) bar->ShowWindow(SW_HIDE);
  if (!dockBar) {
    m_pFrameWnd->FloatControlBar(bar, FloatPoint(*m_pFrameWnd), definition.alignment & CBRS_ALIGN_ANY);
    return;
  }
  m_pFrameWnd->DockControlBar(bar, dockBar);
  const CControlBar* neighbour = definition.dockNextTo ? FindToolBar(definition.dockNextTo) : nullptr;
  int row = 0, column = 0;
  if (!neighbour || !Locate(*dockBar, neighbour, row, column)) return;
  dockBar->RemoveControlBar(bar);
  bar->m_pDockBar = dockBar;
  dockBar->InsertBar(bar, column + 1, row);
  dockBar->LayoutBars();
}

BOOL SECToolBarManager::SetDefaultDockState() {
  if (!m_pFrameWnd) return FALSE;
  BOOL made = TRUE;
  for (const SECDefaultToolBar& definition : m_defaults) {
    if (m_pFrameWnd->GetControlBar(definition.id) || FindToolBar(definition.id)) continue;
    SECCustomToolBar* bar = CreateToolBar(definition.id, definition.title, definition.buttons, definition.alignment);
    if (!bar) {
      made = FALSE;
      continue;
    }
    PlaceDefault(bar, definition);
  }
  m_pFrameWnd->RecalcLayout();
  return made;
}

SECCustomToolBar* SECToolBarManager::CreateUserToolBar(LPCWSTR title) {
  if (!m_pFrameWnd) return nullptr;
  UINT id = kFirstUserId;
  while (id < 0xFFFF && (m_pFrameWnd->GetControlBar(id) || FindToolBar(id))) ++id;
  if (id == 0xFFFF) return nullptr;
  SECCustomToolBar* bar = CreateToolBar(id, title, {}, CBRS_ALIGN_ANY);
  if (bar) m_pFrameWnd->FloatControlBar(bar, FloatPoint(*m_pFrameWnd), CBRS_ALIGN_TOP);
  return bar;
}

void SECToolBarManager::ApplyCoolLook(SECCustomToolBar* bar) const {
  if (m_bCoolLook) bar->m_dwExStyle |= m_dwCoolLookStyle;
}

void SECToolBarManager::EnableCoolLook(BOOL enable, DWORD exStyle) {
  for (SECCustomToolBar* bar : m_toolBars) bar->m_dwExStyle &= ~m_dwCoolLookStyle;
  m_bCoolLook = enable;
  m_dwCoolLookStyle = exStyle;
  for (SECCustomToolBar* bar : m_toolBars) {
    ApplyCoolLook(bar);
    bar->Invalidate();
  }
}

void SECToolBarManager::DisableMainFrame() {
  if (m_nDisabled++ == 0 && m_pFrameWnd) m_pFrameWnd->EnableWindow(FALSE);
}

void SECToolBarManager::EnableMainFrame() {
  if (m_nDisabled == 0) return;
  if (--m_nDisabled == 0 && m_pFrameWnd) m_pFrameWnd->EnableWindow(TRUE);
}

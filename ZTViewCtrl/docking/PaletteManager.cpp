#include "ZTViewCtrl/PaletteManager.h"

#include <algorithm>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ZTViewCtrl/DockingWndTabbed.h"

namespace {

constexpr unsigned kSearch = 108, kSubCharts = 101;
constexpr UINT kFirstBarId = 100;

bool Visible(CWnd* wnd) { return wnd && wnd->IsWindowVisible(); }

}  // namespace

void CZTPalette::DetachFromManager() {
  if (!m_pPaletteManager) return;
  IPaletteManager* manager = m_pPaletteManager;
  m_pPaletteManager = nullptr;
  manager->NotifyDestroyed(this);
}

bool CPaletteManager::CByControlId::operator()(const CDockingWndTabbed* a, const CDockingWndTabbed* b) const {
  const int ida = a->GetDlgCtrlID(), idb = b->GetDlgCtrlID();
  return ida != idb ? ida < idb : a < b;
}

void CPaletteManager::DestroyPaletteManager() {
  // The windows leave their dock bars first: a dock bar lays out again the windows left in a row,
  // and those must not reach palettes already destroyed.
  for (CDockingWndTabbed* window : m_docks)
    if (window->m_pDockBar) window->m_pDockBar->RemoveControlBar(window);
  while (!m_palettes.empty()) {
    CZTPalette* palette = m_palettes.begin()->second;
    const unsigned id = m_palettes.begin()->first;
    const bool autoDeleted = palette->IsAutoDeleted();
    CWnd* wnd = palette->GetPaletteWnd();
    if (wnd) wnd->DestroyWindow();
    if (!autoDeleted) delete wnd;
    // A palette whose teardown did not tell the manager still leaves the map.
    m_palettes.erase(id);
  }
  const auto docks = m_docks;
  m_docks.clear();
  for (CDockingWndTabbed* window : docks) {
    if (m_pFrame) m_pFrame->RemoveControlBarAD(window);
    delete window;
  }
  for (CDockingWndTabbed* window : m_retired) delete window;
  m_retired.clear();
  m_pActiveTabWnd = nullptr;
}

CZTPalette* CPaletteManager::GetPalette(unsigned id) const {
  const auto found = m_palettes.find(id);
  return found == m_palettes.end() ? nullptr : found->second;
}

CZTPalette* CPaletteManager::GetPalette(unsigned id, bool create, CWnd* parent) {
  CZTPalette* palette = GetPalette(id);
  return palette || !create ? palette : CreatePalette(id, parent);
}

CZTPalette* CPaletteManager::CreatePalette(unsigned id, CWnd* parent) {
  if (!m_pFrame) return nullptr;
  CZTPalette* palette = m_pFrame->CreatePalette(id, parent);
  if (palette) m_palettes[id] = palette;
  return palette;
}

CZTPalette* CPaletteManager::RequestPalette(unsigned id, CWnd* parent) {
  CZTPalette* palette = GetPalette(id, true, parent);
  if (!palette) return nullptr;
  for (CDockingWndTabbed* window : m_docks)
    if (window->GetPaletteShown(id, nullptr)) {
      window->RemovePalette(id);
      break;
    }
  return palette;
}

void CPaletteManager::NotifyDestroyed(CZTPalette* palette) {
  if (palette) m_palettes.erase(palette->GetID());
}

CDockingWndTabbed* CPaletteManager::FindPaletteHolder(unsigned id, bool create) {
  if (m_docks.empty()) return nullptr;
  for (CDockingWndTabbed* window : m_docks)
    if (window->GetPaletteShown(id, nullptr)) return window;
  if (!create) return nullptr;
  CZTPalette* palette = GetPalette(id);
  if (!palette) return nullptr;
  // Hidden at the end of the first window's list.
  CDockingWndTabbed* first = *m_docks.begin();
  first->AppendEntry(palette, false);
  return first;
}

CDockingWndTabbed* CPaletteManager::FindDockingWndTabbed(UINT controlId) {
  for (CDockingWndTabbed* window : m_docks)
    if (UINT(window->GetDlgCtrlID()) == controlId) return window;
  return nullptr;
}

void CPaletteManager::RegisterDock(CDockingWndTabbed* window) { m_docks.insert(window); }

void CPaletteManager::UnregisterDock(CDockingWndTabbed* window) {
  std::erase_if(m_docks, [window](CDockingWndTabbed* held) { return held == window; });
  if (m_pActiveTabWnd == window) m_pActiveTabWnd = nullptr;
}

void CPaletteManager::ShowPalette(unsigned id) {
  if (m_bLockShowClose || !IsPaletteId(id)) return;
  CDockingWndTabbed* holder = FindPaletteHolder(id, true);
  if (!holder) return;
  holder->ShowPaletteTab(id);
  if (!holder->IsWindowVisible() && m_pFrame) m_pFrame->ShowControlBarAD(holder, TRUE, FALSE);
  NotifyPalettes();
}

void CPaletteManager::ClosePalette(unsigned id) {
  if (m_bLockShowClose || !IsPaletteId(id)) return;
  CDockingWndTabbed* holder = FindPaletteHolder(id, true);
  if (!holder) return;
  holder->HidePaletteTab(id);
  NotifyPalettes();
}

void CPaletteManager::TogglePalette(unsigned id) {
  if (!IsPaletteId(id)) return;
  CDockingWndTabbed* holder = FindPaletteHolder(id, true);
  if (!holder) return;
  if (holder->IsWindowVisible()) {
    bool shown = false;
    if (!holder->GetPaletteShown(id, &shown)) return;
    if (shown) {
      holder->HidePaletteTab(id);
    } else {
      holder->ShowPaletteTab(id);
    }
  } else {
    holder->ShowPaletteTab(id);
    if (m_pFrame) m_pFrame->ShowControlBarAD(holder, TRUE, FALSE);
  }
  NotifyPalettes();
}

void CPaletteManager::SetPalettesVisible(std::vector<unsigned>& ids, bool visible) {
  std::vector<CDockingWndTabbed*> hidden;
  for (unsigned id : ids) {
    CDockingWndTabbed* holder = FindPaletteHolder(id, true);
    if (!holder) continue;
    if (visible) {
      bool shown = false;
      if (holder->GetPaletteShown(id, &shown) && !shown) holder->ShowPaletteTab(id);
      if (!holder->IsWindowVisible() && m_pFrame) m_pFrame->ShowControlBarAD(holder, TRUE, TRUE);
    } else if (std::find(hidden.begin(), hidden.end(), holder) == hidden.end()) {
      hidden.push_back(holder);
      if (holder->IsWindowVisible() && m_pFrame) m_pFrame->ShowControlBarAD(holder, FALSE, TRUE);
    }
  }
}

bool CPaletteManager::IsPaletteVisible(unsigned id, bool mustBeActive) {
  if (!IsPaletteId(id)) return false;
  CDockingWndTabbed* holder = FindPaletteHolder(id, false);
  bool shown = false;
  if (!holder || !holder->GetPaletteShown(id, &shown) || !shown || !holder->IsWindowVisible()) return false;
  return !mustBeActive || holder->GetActivePaletteID() == int(id);
}

void CPaletteManager::UpdateCaption(unsigned id) {
  if (!IsPaletteId(id)) return;
  CDockingWndTabbed* holder = FindPaletteHolder(id, false);
  CZTPalette* palette = GetPalette(id);
  if (holder && palette && holder->GetActivePaletteID() == int(id)) holder->SetWindowCaption(palette->GetTabCaption());
}

void CPaletteManager::ShowDockingWndTabbed(CDockingWndTabbed* window, bool show) {
  if (!window || !m_pFrame) return;
  m_pFrame->ShowControlBarAD(window, show, FALSE);
  if (show) return;
  if (CWnd* active = m_pFrame->GetActiveFrameAD()) active->SetFocus();
}

void CPaletteManager::DockActiveWnd() {
  if (m_pActiveTabWnd && m_pActiveTabWnd->IsFloating() && m_pActiveTabWnd->m_pDockContext)
    m_pActiveTabWnd->m_pDockContext->ToggleDocking();
  NotifyPalettes();
}

void CPaletteManager::FloatActiveWnd() {
  if (m_pActiveTabWnd && !m_pActiveTabWnd->IsFloating() && m_pActiveTabWnd->m_pDockContext)
    m_pActiveTabWnd->m_pDockContext->ToggleDocking();
  NotifyPalettes();
}

void CPaletteManager::CloseActiveWnd() {
  if (m_pActiveTabWnd && m_pFrame) m_pFrame->ShowControlBarAD(m_pActiveTabWnd, FALSE, FALSE);
  NotifyPalettes();
}

void CPaletteManager::CloseActivePalette() {
  if (m_pActiveTabWnd) {
    const int active = m_pActiveTabWnd->GetActivePaletteID();
    if (active >= 0) m_pActiveTabWnd->HidePaletteTab(unsigned(active));
  }
  NotifyPalettes();
}

void CPaletteManager::NotifyPalettes() {
  // A copy: a palette may go while it is told.
  const auto palettes = m_palettes;
  for (const auto& [id, palette] : palettes) {
    const bool visible = Visible(palette->GetPaletteWnd());
    if (palette->m_lastVisible == visible) continue;
    palette->m_lastVisible = visible;
    palette->OnAfterHideShow(visible);
  }
}

void CPaletteManager::OnActivateMainWindow(bool active) {
  for (const auto& [id, palette] : m_palettes) palette->OnActivateMainWindow(active);
}

void CPaletteManager::DisableSendToExcelForEachPalette() {
  for (const auto& [id, palette] : m_palettes) palette->DisableSendToExcel();
}

void CPaletteManager::DisablePrintForEachPalette() {
  for (const auto& [id, palette] : m_palettes) palette->DisablePrint();
}

namespace {

// The registered window that is or holds the focus window.
template <class Docks>
CDockingWndTabbed* FocusHolder(const Docks& docks) {
  CWnd* focus = CWnd::GetFocus();
  QWidget* widget = focus ? focus->GetSafeHwnd() : nullptr;
  if (!widget) return nullptr;
  for (CDockingWndTabbed* window : docks)
    if (HWND own = window->GetSafeHwnd(); own && (own == widget || own->isAncestorOf(widget))) return window;
  return nullptr;
}

}  // namespace

bool CPaletteManager::PretranslateOnCommand(UINT wParam, LPARAM lParam) {
  CDockingWndTabbed* window = FocusHolder(m_docks);
  return window && window->WindowProc(WM_COMMAND, wParam, lParam) != 0;
}

bool CPaletteManager::PretranslateOnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  CDockingWndTabbed* window = FocusHolder(m_docks);
  return window && window->OnCmdMsg(id, code, extra, info);
}

CDockingWndTabbed* CPaletteManager::NewDockingWnd(LPCWSTR caption, DWORD style) {
  CFrameWnd* frame = m_pFrame ? m_pFrame->GetMainFrame() : nullptr;
  if (!frame) return nullptr;
  UINT id = kFirstBarId;
  while (frame->GetControlBar(id) || FindDockingWndTabbed(id) || frame->GetDlgItem(int(id))) ++id;
  auto* window = new CDockingWndTabbed;
  if (!window->Create(frame, caption, style, kDockExStyle, id)) {
    delete window;
    return nullptr;
  }
  window->m_pDockSite = frame;
  window->EnableDocking(CBRS_ALIGN_ANY);
  return window;
}

int CPaletteManager::CreateInitialWorkSpace(TZTDockBar* bars, int count) {
  for (int i = 0; i < count; ++i) {
    TZTDockBar& record = bars[i];
    CDockingWndTabbed* window = NewDockingWnd(u"", kDockStyle | (record.visible ? WS_VISIBLE : 0));
    if (!window) return -1;
    if (!record.visible) window->ShowWindow(SW_HIDE);
    window->FillTabs(record.palettes);
    window->EnableDocking(CBRS_ALIGN_ANY);
    window->m_pDockContext->m_uMRUDockID = record.dockBarId;
    if (record.docked) {
      m_pFrame->DockControlBarExAD(window, record.dockBarId, record.column, record.row, record.share, record.size);
    } else {
      CRect frame;
      m_pFrame->GetMainFrame()->GetWindowRect(&frame);
      const CPoint at((frame.Width() - window->m_szFloat.cx / 2) / 2, (frame.Height() - window->m_szFloat.cy / 2) / 2);
      m_pFrame->FloatControlBarAD(window, at, 0x4000);
    }
  }
  return 0;
}

void CPaletteManager::SetInititalPaletteInfo(CDockingWndTabbed* window, std::vector<TZTPaletteEntry>& entries,
                                             unsigned activeId) {
  if (!window || entries.empty()) return;
  std::set<unsigned> seen;
  for (const auto& [id, shown] : entries)
    if (!seen.insert(id).second || !GetPalette(id)) return;
  window->FillTabs(entries);
  if (seen.count(activeId)) window->ShowPaletteTab(activeId);
}

void CPaletteManager::TakeOutOfFrame(CDockingWndTabbed* window) {
  if (window->m_pDockBar && window->m_pDockBar->IsFloatingDockBar()) {
    CDockBar* floating = window->m_pDockBar;
    for (CControlBar* bar : floating->m_arrBars)
      if (bar) bar->ShowWindow(SW_HIDE);
    if (window->m_pDockSite) {
      // Leaves the floating frame, which then goes.
      floating->RemoveControlBar(window);
      window->GetSafeHwnd()->setParent(window->m_pDockSite->GetSafeHwnd());
      window->ShowWindow(SW_HIDE);
      window->m_pDockSite->ShowControlBar(window, FALSE, TRUE);
      if (CWnd* frame = floating->GetParent(); frame && floating->GetDockedCount() == 0) {
        frame->ShowWindow(SW_HIDE);
        // Later: the drag that led here may run inside the frame's own message.
        QPointer<QWidget> widget = frame->GetSafeHwnd();
        QTimer::singleShot(0, widget, [widget] {
          if (CWnd* wnd = CWnd::FromHandle(widget)) wnd->DestroyWindow();
        });
      }
    }
  } else if (window->m_pDockBar && m_pFrame) {
    m_pFrame->ShowControlBarAD(window, FALSE, TRUE);
  }
  if (m_pFrame) m_pFrame->RemoveControlBarAD(window);
  UnregisterDock(window);
}

void CPaletteManager::DeleteUnusedDocks() {
  const auto docks = m_docks;
  for (CDockingWndTabbed* window : docks) {
    if (!window->GetPaletteList().empty()) continue;
    TakeOutOfFrame(window);
    if (window->m_pDockBar) window->m_pDockBar->RemoveControlBar(window);
    window->DestroyWindow();
    delete window;
  }
}

void CPaletteManager::ClearLastParentIds(UINT controlId) {
  for (CDockingWndTabbed* window : m_docks)
    if (window->m_nLastParentId == int(controlId)) window->m_nLastParentId = -1;
}

bool CPaletteManager::MergeDockingWndTabbed(CDockingWndTabbed* src, CDockingWndTabbed* dst) {
  const int active = src ? src->GetActivePaletteID() : -1;
  if (active < 0 || !dst) return false;
  const auto moved = src->GetPaletteList();
  for (const auto& [palette, shown] : moved) dst->AppendEntry(palette, shown);
  dst->ShowPaletteTab(unsigned(active));
  src->ClearTabs();
  const UINT controlId = UINT(src->GetDlgCtrlID());
  TakeOutOfFrame(src);
  m_retired.push_back(src);
  ClearLastParentIds(controlId);
  NotifyPalettes();
  return true;
}

bool CPaletteManager::AttachDockingWndTabbed(CDockingWndTabbed* src, CDockingWndTabbed* dst, unsigned id) {
  if (src) src->RemovePalette(id);
  CZTPalette* palette = GetPalette(id, true, nullptr);
  if (!dst || !palette) return true;
  dst->AppendEntry(palette, true);
  dst->ShowPaletteTab(id);
  NotifyPalettes();
  return true;
}

bool CPaletteManager::CreateSingleDockingWndTabbed(CDockingWndTabbed* src, CDockingWndTabbed* dst, unsigned id) {
  if (src) src->RemovePalette(id);
  if (dst) dst->SetSinglePalette(id, true);
  return true;
}

void CPaletteManager::MakeSubchartAndSearchPanelsVisible(bool separate) {
  CDockingWndTabbed* search = FindPaletteHolder(kSearch, true);
  CDockingWndTabbed* charts = FindPaletteHolder(kSubCharts, true);
  if (!search || !charts || !m_pFrame) return;
  if (!separate) {
    if (search == charts) return;
    bool shown = false;
    if (charts->GetTabCount() == 1 && charts->GetPaletteShown(kSubCharts, &shown) && shown) {
      MergeDockingWndTabbed(charts, search);
    } else {
      AttachDockingWndTabbed(charts, search, kSubCharts);
    }
    search->ShowPaletteTab(kSearch);
    return;
  }
  CFrameWnd* frame = m_pFrame->GetMainFrame();
  if (CDockBar* right = frame ? frame->GetDockBar(AFX_IDW_DOCKBAR_RIGHT) : nullptr) {
    for (CControlBar* bar : std::vector<CControlBar*>(right->m_arrBars))
      if (bar && bar->IsWindowVisible()) frame->ShowControlBar(bar, FALSE, TRUE);
  }
  search->ShowPaletteTab(kSearch);
  CDockingWndTabbed* separateCharts = charts;
  if (search == charts) {
    CZTPalette* palette = GetPalette(kSubCharts);
    separateCharts = NewDockingWnd(palette ? palette->GetCaption().GetString() : u"", kDockStyle | WS_VISIBLE);
    if (!separateCharts) return;
    const CSize prefer = palette ? palette->GetPreferFloatingSize() : CSize(375, 200);
    separateCharts->m_szFloat = CSize(std::max<LONG>(prefer.cx, 375), std::max<LONG>(prefer.cy, 200));
    CreateSingleDockingWndTabbed(search, separateCharts, kSubCharts);
  } else {
    charts->ShowPaletteTab(kSubCharts);
  }
  int width = 335;
  if (!search->IsFloating() && (search->GetBarStyle() & CBRS_ORIENT_VERT)) {
    CRect place;
    search->GetWindowRect(&place);
    width = place.Width();
  }
  m_pFrame->DockControlBarExAD(separateCharts, AFX_IDW_DOCKBAR_RIGHT, 1, 0, 0.5f, width);
  m_pFrame->DockControlBarExAD(search, AFX_IDW_DOCKBAR_RIGHT, 0, 0, 0.5f, width);
  for (CDockingWndTabbed* window : {separateCharts, search})
    if (!window->IsWindowVisible()) m_pFrame->ShowControlBarAD(window, TRUE, FALSE);
  NotifyPalettes();
}

#include "ZTViewCtrl/DockingWndTabbed.h"

#include <algorithm>

#include <QWidget>

#include "ZTViewCtrl/ZTDockContext.h"

namespace {

// Set while a docking window forwards a command to its palette: a nested docking window does not
// forward it again.
bool g_forwardingCommand = false;

constexpr UINT kContainerId = 0xFFFF, kTabStripId = 16;
constexpr DWORD kTabStripStyle = 0x40000119;

CWnd* WindowOf(CZTPalette* palette) { return palette ? palette->GetPaletteWnd() : nullptr; }

}  // namespace

BEGIN_MESSAGE_MAP(CDockingChildWnd, CWnd)
ON_MESSAGE(TCM_TABSEL, OnTabSelect)
END_MESSAGE_MAP()

LRESULT CDockingChildWnd::OnTabSelect(WPARAM index, LPARAM) { return m_owner.OnTabSelect(index, 0); }
int CDockingChildWnd::GetDockState() { return m_owner.GetDockState(); }
int CDockingChildWnd::GetDockSide() { return m_owner.GetDockSide(); }

BEGIN_MESSAGE_MAP(CDocked3DTabControl, CDragTabControl)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_QUERYTABDOCK, OnQueryTabDock)
END_MESSAGE_MAP()

void CDocked3DTabControl::OnLButtonDown(UINT flags, CPoint point) {
  CDragTabControl::OnLButtonDown(flags, point);
  if (m_pOwner && m_pOwner->GetManager()) m_pOwner->GetManager()->NotifyPalettes();
}

LRESULT CDocked3DTabControl::OnQueryTabDock(WPARAM point, LPARAM record) {
  return m_pOwner ? m_pOwner->OnQueryTabDock(point, record) : 0;
}

BEGIN_MESSAGE_MAP(CDockingWndTabbed, SECControlBar)
ON_MESSAGE(WM_CREATE, OnCreate)
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_MESSAGE(TCM_TABSEL, OnTabSelect)
ON_MESSAGE(WM_QUERYTABDOCK, OnQueryTabDock)
END_MESSAGE_MAP()

CDockingWndTabbed::CDockingWndTabbed() : m_container(*this) {
  m_cxLeftBorder = 6;
  m_cyTopBorder = 10;
  m_cxRightBorder = 6;
  m_cyBottomBorder = 10;
  m_tabs.m_pOwner = this;
}

CDockingWndTabbed::~CDockingWndTabbed() {
  // A window deleted while still registered leaves no dangling entry behind.
  if (m_pManager) m_pManager->UnregisterDock(this);
  m_tabs.Clear();
  m_palettes.clear();
}

LRESULT CDockingWndTabbed::OnCreate(WPARAM, LPARAM) {
  auto* frame = dynamic_cast<IADFrame*>(GetParent());
  m_pManager = frame ? frame->GetFramePaletteManager() : nullptr;
  if (m_pManager) m_pManager->RegisterDock(this);
  if (!m_container.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(), this, kContainerId) ||
      !m_tabs.Create(kTabStripStyle, CRect(), &m_container, kTabStripId))
    return -1;
  m_tabs.SetDragTabSink(this);
  return 0;
}

int CDockingWndTabbed::EntryIndex(unsigned id) const {
  for (size_t i = 0; i < m_palettes.size(); ++i)
    if (m_palettes[i].first->GetID() == id) return int(i);
  return -1;
}

bool CDockingWndTabbed::FindTab(unsigned id, int* index, CZTPalette** palette) {
  for (int i = 0; i < m_tabs.GetTabCount(); ++i) {
    auto* shown = static_cast<CZTPalette*>(m_tabs.GetTab(i).m_pClient);
    if (!shown || shown->GetID() != id) continue;
    if (index) *index = i;
    if (palette) *palette = shown;
    return true;
  }
  return false;
}

void CDockingWndTabbed::Relayout() {
  m_tabs.RecalcLayout();
  m_tabs.Invalidate();
}

void CDockingWndTabbed::SelectTab(int index) {
  m_tabs.ActivateTab(index);
  OnTabSelect(WPARAM(index), 0);
}

void CDockingWndTabbed::ShowPaletteTab(unsigned id) {
  int tab = -1;
  if (FindTab(id, &tab, nullptr)) {
    SelectTab(tab);
    return;
  }
  const int entry = EntryIndex(id);
  if (entry < 0) return;
  int at = 0;
  for (int i = entry - 1; i >= 0; --i) {
    if (!m_palettes[size_t(i)].second) continue;
    int before = -1;
    if (!FindTab(m_palettes[size_t(i)].first->GetID(), &before, nullptr)) return;
    at = before + 1;
    break;
  }
  if (m_tabs.GetTabCount() == 1) m_tabs.ShowWindow(SW_SHOW);
  CZTPalette* palette = m_palettes[size_t(entry)].first;
  m_tabs.InsertTab(at, palette->GetCaption(), palette);
  m_palettes[size_t(entry)].second = true;
  if (m_nActiveTab >= at) ++m_nActiveTab;
  SelectTab(at);
  Relayout();
  RecalcInside();
}

void CDockingWndTabbed::HidePaletteTab(unsigned id) {
  const int entry = EntryIndex(id);
  int tab = -1;
  CZTPalette* palette = nullptr;
  if (entry < 0 || !m_palettes[size_t(entry)].second || !FindTab(id, &tab, &palette)) return;
  if (m_tabs.GetTabCount() - 1 <= 1) m_tabs.ShowWindow(SW_HIDE);
  m_nActiveTab = -1;
  if (CWnd* wnd = WindowOf(palette)) wnd->ShowWindow(SW_HIDE);
  m_palettes[size_t(entry)].second = false;
  m_tabs.DeleteTab(tab);
  Relayout();
  if (m_tabs.GetTabCount() > 0) {
    SelectTab(0);
    RecalcInside();
    return;
  }
  m_nActiveTab = -1;
  if (IsWindowVisible() && m_pManager) m_pManager->ShowDockingWndTabbed(this, false);
}

void CDockingWndTabbed::RemovePalette(unsigned id) {
  const int entry = EntryIndex(id);
  if (entry >= 0) m_palettes.erase(m_palettes.begin() + entry);
  int tab = -1;
  if (!FindTab(id, &tab, nullptr)) return;
  const bool wasActive = m_nActiveTab == tab;
  if (wasActive) {
    m_nActiveTab = -1;
  } else if (m_nActiveTab > tab) {
    --m_nActiveTab;
  }
  if (m_tabs.GetTabCount() - 1 <= 1) m_tabs.ShowWindow(SW_HIDE);
  m_tabs.DeleteTab(tab);
  Relayout();
  if (m_nActiveTab == -1 && m_tabs.GetTabCount() > 0) {
    // The removed palette's window stays as it is; its new owner re-parents it.
    SelectTab(0);
  } else if (m_nActiveTab >= 0) {
    m_tabs.ActivateTab(m_nActiveTab);
  }
  RecalcInside();
}

void CDockingWndTabbed::RemoveAllTabs() {
  while (m_tabs.GetTabCount() > 0) HidePaletteTab(static_cast<CZTPalette*>(m_tabs.GetTab(0).m_pClient)->GetID());
}

void CDockingWndTabbed::ClearTabs() {
  m_tabs.Clear();
  m_palettes.clear();
  m_nActiveTab = 0;
}

void CDockingWndTabbed::Adopt(CZTPalette* palette, bool withTab) {
  if (CWnd* wnd = WindowOf(palette); wnd && wnd->GetSafeHwnd()) {
    wnd->GetSafeHwnd()->setParent(m_container.GetSafeHwnd());
    wnd->ShowWindow(SW_HIDE);
    // Screen readers name the palette as its tab does.
    const CString caption = palette->GetCaption();
    wnd->GetSafeHwnd()->setAccessibleName(QString::fromUtf16(caption.GetString(), caption.GetLength()));
  }
  if (withTab) m_tabs.AddTab(palette->GetCaption(), palette);
}

void CDockingWndTabbed::AppendEntry(CZTPalette* palette, bool shown) {
  Adopt(palette, shown);
  m_palettes.emplace_back(palette, shown);
  if (m_tabs.GetTabCount() > 1) m_tabs.ShowWindow(SW_SHOW);
  Relayout();
}

void CDockingWndTabbed::FillTabs(const std::vector<TZTPaletteEntry>& entries) {
  const bool same = std::equal(entries.begin(), entries.end(), m_palettes.begin(), m_palettes.end(),
                               [](const TZTPaletteEntry& given, const std::pair<CZTPalette*, bool>& held) {
                                 return held.first->GetID() == given.first && held.second == given.second;
                               });
  if (same || !m_pManager) return;
  ClearTabs();
  for (const auto& [id, shown] : entries) {
    CZTPalette* palette = m_pManager->RequestPalette(id, &m_container);
    if (!palette) continue;
    Adopt(palette, shown);
    m_palettes.emplace_back(palette, shown);
  }
  m_tabs.ShowWindow(m_tabs.GetTabCount() >= 2 ? SW_SHOW : SW_HIDE);
  RecalcInside();
  if (m_tabs.GetTabCount() > 0) SelectTab(0);
}

void CDockingWndTabbed::SetSinglePalette(unsigned id, bool withTab) {
  ClearTabs();
  CZTPalette* palette = m_pManager ? m_pManager->RequestPalette(id, &m_container) : nullptr;
  if (!palette) return;
  Adopt(palette, withTab);
  m_palettes.emplace_back(palette, withTab);
  m_tabs.ShowWindow(SW_HIDE);
  if (withTab) SelectTab(0);
}

int CDockingWndTabbed::GetActivePaletteID() {
  if (m_tabs.GetTabCount() == 0 || m_nActiveTab < 0 || m_nActiveTab >= m_tabs.GetTabCount()) return -1;
  return int(static_cast<CZTPalette*>(m_tabs.GetTab(m_nActiveTab).m_pClient)->GetID());
}

bool CDockingWndTabbed::GetPaletteShown(unsigned id, bool* shown) const {
  const int entry = EntryIndex(id);
  if (entry < 0) return false;
  if (shown) *shown = m_palettes[size_t(entry)].second;
  return true;
}

void CDockingWndTabbed::SetPaletteShown(unsigned id, bool shown) {
  if (const int entry = EntryIndex(id); entry >= 0) m_palettes[size_t(entry)].second = shown;
}

void CDockingWndTabbed::SwapPaletteEntries(unsigned a, unsigned b) {
  const int first = EntryIndex(a), second = EntryIndex(b);
  if (first >= 0 && second >= 0) std::swap(m_palettes[size_t(first)], m_palettes[size_t(second)]);
}

void CDockingWndTabbed::MovePaletteEntry(unsigned id, int beforeId) {
  const int entry = EntryIndex(id);
  if (entry < 0) return;
  const auto moved = m_palettes[size_t(entry)];
  m_palettes.erase(m_palettes.begin() + entry);
  const int before = beforeId < 0 ? -1 : EntryIndex(unsigned(beforeId));
  m_palettes.insert(before < 0 ? m_palettes.end() : m_palettes.begin() + before, moved);
}

void CDockingWndTabbed::RecalcInside() {
  if (!GetSafeHwnd()) return;
  CRect inside;
  GetClientRect(&inside);
  CalcInsideRect(inside, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
  m_container.MoveWindow(inside);
  CRect client;
  m_container.GetClientRect(&client);
  CWnd* active = m_nActiveTab >= 0 && m_nActiveTab < m_tabs.GetTabCount()
                     ? WindowOf(static_cast<CZTPalette*>(m_tabs.GetTab(m_nActiveTab).m_pClient))
                     : nullptr;
  if (m_tabs.GetSafeHwnd() && !m_tabs.GetSafeHwnd()->isHidden()) {
    const int height = CDragTabControl::GetTabHeight();
    if (active) active->MoveWindow(0, 0, client.Width(), std::max<int>(0, client.Height() - height));
    m_tabs.MoveWindow(0, std::max<int>(0, client.Height() - height), client.Width(), height);
  } else if (active && m_tabs.GetTabCount() > 0) {
    active->MoveWindow(client);
  }
}

LRESULT CDockingWndTabbed::OnTabSelect(WPARAM index, LPARAM) {
  const int selected = int(index);
  if (selected < 0 || selected >= m_tabs.GetTabCount()) return 0;
  if (!m_bLockTabUpdate && m_nActiveTab >= 0 && m_nActiveTab < m_tabs.GetTabCount() && m_nActiveTab != selected)
    if (CWnd* previous = WindowOf(static_cast<CZTPalette*>(m_tabs.GetTab(m_nActiveTab).m_pClient)))
      previous->ShowWindow(SW_HIDE);
  m_nActiveTab = selected;
  m_tabs.ActivateTab(selected);
  if (m_bLockTabUpdate) return 0;
  RecalcInside();
  auto* palette = static_cast<CZTPalette*>(m_tabs.GetTab(selected).m_pClient);
  if (CWnd* wnd = WindowOf(palette)) wnd->ShowWindow(SW_SHOW);
  SetWindowCaption(palette->GetTabCaption());
  return 0;
}

void CDockingWndTabbed::SetWindowCaption(const CString& text) {
  SetWindowText(text);
  Invalidate();
  UpdateWindow();
  if (IsFloating() && m_pDockBar)
    if (auto* frame = dynamic_cast<CZTFloatingDockFrame*>(m_pDockBar->GetParent())) frame->SetCaption(text.GetString());
}

void CDockingWndTabbed::RestoreFromInfo(std::vector<TZTPaletteEntry>& entries, unsigned activeId, int parentId) {
  if (m_pManager) m_pManager->SetInititalPaletteInfo(this, entries, activeId);
  m_nLastParentId = parentId;
}

int CDockingWndTabbed::GetDockState() {
  const bool strip = m_tabs.GetSafeHwnd() && !m_tabs.GetSafeHwnd()->isHidden();
  return (IsFloating() ? 2 : 0) + (strip ? 0 : 1);
}

int CDockingWndTabbed::GetDockSide() {
  if (!m_pDockBar) return -1;
  if (m_pDockBar->IsFloatingDockBar()) return 4;
  switch (m_pDockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_LEFT:
      return 0;
    case AFX_IDW_DOCKBAR_TOP:
      return 1;
    case AFX_IDW_DOCKBAR_RIGHT:
      return 2;
    case AFX_IDW_DOCKBAR_BOTTOM:
      return 3;
    default:
      return -1;
  }
}

void CDockingWndTabbed::EnableDocking(DWORD dockStyle) {
  auto* context = dynamic_cast<CZTDockContext*>(m_pDockContext);
  if (!context) {
    delete m_pDockContext;
    m_pDockContext = context = new CZTDockContext(this);
  }
  const int active = GetActivePaletteID();
  if (CZTPalette* palette = active >= 0 && m_pManager ? m_pManager->GetPalette(unsigned(active)) : nullptr) {
    const CSize prefer = palette->GetPreferFloatingSize();
    m_szFloat = CSize(std::max<LONG>(prefer.cx, 375), std::max<LONG>(prefer.cy, 200));
    context->m_sizeMinFloating = palette->GetMinFloatingSize();
  }
  SECControlBar::EnableDocking(dockStyle);
}

BOOL CDockingWndTabbed::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (g_forwardingCommand) return FALSE;
  if (SECControlBar::OnCmdMsg(id, code, extra, info)) return TRUE;
  const int active = GetActivePaletteID();
  CWnd* wnd = active >= 0 && m_pManager ? WindowOf(m_pManager->GetPalette(unsigned(active))) : nullptr;
  if (!wnd) return FALSE;
  g_forwardingCommand = true;
  const BOOL handled = wnd->OnCmdMsg(id, code, extra, info);
  g_forwardingCommand = false;
  return handled;
}

BOOL CDockingWndTabbed::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ID_SEC_HIDE_BAR && lParam == 0) {
    if (m_pDockSite) m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    RemoveAllTabs();
    if (m_pManager) m_pManager->NotifyPalettes();
    return TRUE;
  }
  if (SECControlBar::OnCommand(wParam, lParam)) return TRUE;
  const int active = GetActivePaletteID();
  CWnd* wnd = active >= 0 && m_pManager ? WindowOf(m_pManager->GetPalette(unsigned(active))) : nullptr;
  return wnd && wnd->WindowProc(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CDockingWndTabbed::PreTranslateMessage(MSG* message) {
  if ((message->message >= 0x100 && message->message <= 0x108) || (message->message >= 0x200 && message->message <= 0x20D))
    return FALSE;
  return SECControlBar::PreTranslateMessage(message);
}

void CDockingWndTabbed::OnSize(UINT, int, int) { RecalcInside(); }

void CDockingWndTabbed::OnContextMenu(CWnd*, CPoint point) {
  if (m_tabs.GetTabCount() == 0 || !m_pManager || !m_pManager->GetADFrame()) return;
  m_pManager->SetActiveTabWnd(this);
  m_pManager->GetADFrame()->ShowDockContextMenu(point.x, point.y, IsFloating());
}

LRESULT CDockingWndTabbed::OnQueryTabDock(WPARAM point, LPARAM record) {
  auto* query = reinterpret_cast<TQueryTabDock*>(record);
  const auto* at = reinterpret_cast<const POINT*>(point);
  if (!query || !at || query->source == GetSafeHwnd()) return 0;
  CRect strip;
  m_tabs.GetWindowRect(&strip);
  bool accepted = m_tabs.GetSafeHwnd() && m_tabs.GetSafeHwnd()->isVisible() && strip.PtInRect(*at);
  if (!accepted && !IsFloating()) {
    CRect caption = GetCaptionRect();
    caption.DeflateRect(1, 1);
    CPoint local = *at;
    ScreenToClient(&local);
    accepted = caption.PtInRect(local);
  }
  if (!accepted) return 0;
  query->target = this;
  CRect client;
  GetClientRect(&client);
  ClientToScreen(reinterpret_cast<POINT*>(&client.left));
  ClientToScreen(reinterpret_cast<POINT*>(&client.right));
  query->rect = client;
  return 1;
}

void CDockingWndTabbed::OnTabsSwapping(SECTab& a, SECTab& b) {
  auto* first = static_cast<CZTPalette*>(a.m_pClient);
  auto* second = static_cast<CZTPalette*>(b.m_pClient);
  if (first && second) SwapPaletteEntries(first->GetID(), second->GetID());
}

void CDockingWndTabbed::StartDragActiveTab(CPoint screenPoint) {
  const int active = GetActivePaletteID();
  CZTPalette* palette = active >= 0 && m_pManager ? m_pManager->GetPalette(unsigned(active)) : nullptr;
  if (!palette) return;
  CDockingWndTabbed* torn = m_pManager->NewDockingWnd(palette->GetCaption(), CPaletteManager::kDockStyle | WS_VISIBLE);
  if (!torn) return;
  const CSize prefer = palette->GetPreferFloatingSize();
  torn->m_szFloat = CSize(std::max<LONG>(prefer.cx, 375), std::max<LONG>(prefer.cy, 200));
  auto* context = static_cast<CZTDockContext*>(torn->m_pDockContext);
  context->m_pTabSource = this;
  context->m_nDraggedPalette = active;
  context->m_bDragDetect = false;
  context->StartDrag(screenPoint);
  const int result = context->m_nResult, position = context->m_nHoveredTab;
  context->m_pTabSource = nullptr;
  context->m_nDraggedPalette = -1;
  context->m_bDragDetect = true;
  if (result == CZTDockContext::kDockedOrFloated) {
    if (torn->IsFloating()) {
      if (auto* own = m_pDockContext) {
        context->m_uMRUDockID = own->m_uMRUDockID;
        context->m_rectMRUDockPos = own->m_rectMRUDockPos;
      }
      torn->m_nLastParentId = GetDlgCtrlID();
    }
    m_pManager->CreateSingleDockingWndTabbed(this, torn, unsigned(active));
    m_pManager->NotifyPalettes();
    return;
  }
  m_pManager->TakeOutOfFrame(torn);
  torn->DestroyWindow();
  delete torn;
  if (result == CZTDockContext::kBackOnOwnStrip) MoveActiveTab(position);
}

void CDockingWndTabbed::MoveActiveTab(int position) {
  const int active = m_nActiveTab;
  if (active < 0 || active >= m_tabs.GetTabCount() || position < 0 || position >= m_tabs.GetTabCount()) return;
  if (position != active) {
    LockTabUpdate(true);
    const SECTab copy = m_tabs.GetTab(active);
    const bool last = position == m_tabs.GetTabCount() - 1;
    const int at = last ? m_tabs.GetTabCount() : position >= active ? position + 1 : position;
    m_tabs.InsertTab(at, copy.m_csLabel, copy.m_pClient, copy.m_nImage);
    m_tabs.ActivateTab(at);
    auto* palette = static_cast<CZTPalette*>(copy.m_pClient);
    auto* following = at + 1 < m_tabs.GetTabCount() ? static_cast<CZTPalette*>(m_tabs.GetTab(at + 1).m_pClient) : nullptr;
    const int next = following ? int(following->GetID()) : -1;
    MovePaletteEntry(palette->GetID(), next);
    m_tabs.DeleteTab(position < active ? active + 1 : active);
    m_nActiveTab = position;
    m_tabs.ActivateTab(position);
    Relayout();
    LockTabUpdate(false);
  }
  m_tabs.StartSwap(position);
}

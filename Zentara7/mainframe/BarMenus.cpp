#include "mainframe/BarMenus.h"

#include "mainframe/BarLayout.h"
#include "mainframe/FramePalettes.h"
#include "platform/ResModule.h"
#include "platform/ui/MenuBarKit.h"
#include "res/MainResources.h"

namespace {

constexpr UINT ID_CUSTOMIZE_TOOLBARS = 200, IDS_CUSTOMIZE = 320, IDS_CLOSE = 281;

bool IsListedToolbar(CControlBar* bar) {
  return dynamic_cast<SECCustomToolBar*>(bar) && !dynamic_cast<SECMDIMenuBar*>(bar);
}

// By window text; the Standard toolbar is never moved out of the place it holds, nor into one.
void SortByTitle(std::vector<CControlBar*>& bars) {
  auto fixed = [](CControlBar* bar) { return UINT(bar->GetDlgCtrlID()) == kStandardToolbarId; };
  for (size_t i = 0; i < bars.size(); ++i) {
    if (fixed(bars[i])) continue;
    size_t least = i;
    for (size_t j = i + 1; j < bars.size(); ++j)
      if (!fixed(bars[j]) && bars[j]->GetWindowText().str() < bars[least]->GetWindowText().str()) least = j;
    std::swap(bars[i], bars[least]);
  }
}

CString String(UINT id) {
  CString text;
  GetMainResources();
  AfxLoadString(id, text);
  return text;
}

}  // namespace

std::vector<CControlBar*> ListedToolbars(const std::vector<CControlBar*>& bars) {
  std::vector<CControlBar*> own, users;
  for (CControlBar* bar : bars)
    if (IsListedToolbar(bar)) (UINT(bar->GetDlgCtrlID()) < kFirstUserToolbarId ? own : users).push_back(bar);
  SortByTitle(own);
  SortByTitle(users);
  own.insert(own.end(), users.begin(), users.end());
  return own;
}

CBarContextMenu::CBarContextMenu() {
  if (LoadMainMenu(IDR_BAR_CONTEXT, m_menu)) m_popup = m_menu.GetSubMenu(0);
  if (!m_popup && m_empty.CreatePopupMenu()) m_popup = &m_empty;
}

void AppendToolbarItems(CMenu& menu, const std::vector<CControlBar*>& bars, std::map<UINT, CControlBar*>& toolbarMap) {
  UINT id = ID_FIRST_TOOLBAR_ITEM;
  for (CControlBar* bar : ListedToolbars(bars)) {
    if (id > ID_LAST_TOOLBAR_ITEM) break;
    const CString title = bar->GetWindowText();
    menu.AppendMenu(MF_STRING | (IsBarShown(bar) ? MF_CHECKED : MF_UNCHECKED), id, title.GetString());
    toolbarMap[id++] = bar;
  }
}

void CBarContextMenu::AppendToolbars(const std::vector<CControlBar*>& bars, std::map<UINT, CControlBar*>& toolbarMap) {
  AppendToolbarItems(*m_popup, bars, toolbarMap);
}

void CBarContextMenu::AppendCustomize() {
  m_popup->AppendMenu(MF_SEPARATOR);
  m_popup->AppendMenu(MF_STRING, ID_CUSTOMIZE_TOOLBARS, String(IDS_CUSTOMIZE).GetString());
}

void CBarContextMenu::AppendClose() {
  m_popup->AppendMenu(MF_STRING, ID_CLOSE_ACTIVE_PALETTE, String(IDS_CLOSE).GetString());
}

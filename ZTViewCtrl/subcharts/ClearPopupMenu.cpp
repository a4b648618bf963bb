#include "ZTViewCtrl/ClearPopupMenu.h"

#include <algorithm>

#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

namespace {

bool IsEnabledNow(CMenu* menu, int position, UINT id, CWnd* target) {
  if (!target) return false;
  CCmdUI state;
  state.m_nID = id;
  state.m_nIndex = UINT(position);
  state.m_pMenu = menu;
  state.DoUpdate(target, TRUE);
  return !(menu->GetMenuState(UINT(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

bool ClearPopupMenu(CMenu* menu, std::list<UINT>* keep) {
  if (!menu) return true;
  XChartApp* hub = AfxGetChartApp();
  CWnd* target = hub ? hub->getPswdParent() : nullptr;
  bool afterSeparator = false;
  int position = 0;
  while (position < menu->GetMenuItemCount()) {
    if (CMenu* submenu = menu->GetSubMenu(position)) {
      if (!ClearPopupMenu(submenu, keep)) {
        menu->RemoveMenu(UINT(position), MF_BYPOSITION);
        continue;
      }
      afterSeparator = false;
      ++position;
      continue;
    }
    if (menu->GetMenuState(UINT(position), MF_BYPOSITION) & MF_SEPARATOR) {
      if (afterSeparator) {
        menu->RemoveMenu(UINT(position), MF_BYPOSITION);
        continue;
      }
      afterSeparator = true;
      ++position;
      continue;
    }
    const UINT id = menu->GetMenuItemID(position);
    const bool kept = keep && std::find(keep->begin(), keep->end(), id) != keep->end();
    if (IsEnabledNow(menu, position, id, target) || kept) {
      afterSeparator = false;
      ++position;
      continue;
    }
    menu->RemoveMenu(UINT(position), MF_BYPOSITION);
    // A separator that now starts the menu goes too.
    if (position == 0) afterSeparator = true;
  }
  const int count = menu->GetMenuItemCount();
  if (count > 0 && (menu->GetMenuState(UINT(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
    menu->RemoveMenu(UINT(count - 1), MF_BYPOSITION);
  return menu->GetMenuItemCount() > 0;
}

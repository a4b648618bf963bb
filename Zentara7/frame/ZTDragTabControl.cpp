#include "frame/ZTDragTabControl.h"

#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "res/MainResources.h"

namespace {

constexpr UINT TPM_VERTICAL = 0x0040;

}  // namespace

BEGIN_MESSAGE_MAP(CZTDragTabControl, CDragTabControl)
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CZTDragTabControl::OnRButtonDown(UINT flags, CPoint point) { ProcessLButtonDown(flags, point); }

void CZTDragTabControl::OnContextMenu(CWnd*, CPoint screenPoint) {
  CPoint point = screenPoint;
  ScreenToClient(&point);
  if (GetTabCount() == 0 || HitTest(point) == -1) return;
  CMenu menu;
  if (!LoadMainMenu(IDR_CHART_TABS, menu)) return;
  if (CMenu* popup = menu.GetSubMenu(0))
    popup->TrackPopupMenu(TPM_VERTICAL, screenPoint.x, screenPoint.y, AfxGetMainWnd());
  menu.DestroyMenu();
}

#pragma once
// The find window: a modeless sheet over the Find page and, in the full product, the Replace
// page. Closing it only hides it; when its window goes, the holder of the find goes with it.
#include "ZTViewCtrl/HelpDlg.h"

class CFindHolderImpl;
class XChartApp;

class CFindPropSheet : public CHelpPropertySheet {
public:
  CFindPropSheet(const WCHAR* caption, CWnd* parent);

  // Any box selected in the view; a page on "Selection" without any goes to "Active sub-chart".
  bool CheckSelection();
  // The Cancel buttons of the pages read "Close" from the first result on.
  void SetCloseCaption();
  bool IsCloseCaption() const { return m_closeCaption; }
  int GetHelpID() override;

  bool m_advanced = false;
  bool m_ownsHolder = true;
  XChartApp* m_app = nullptr;
  bool m_replaceLeft = false;
  CWnd* m_parentView = nullptr;
  CFindHolderImpl* m_holder = nullptr;

protected:
  // Enter runs the active page's action; Escape and the close box hide the window.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The holder and the pages go with the window.
  void PostNcDestroy() override;

private:
  bool m_closeCaption = false;
};

#pragma once
// The tab window of the chart output page: activating a tab shows its window alone and gives it
// the focus; a view's frame also comes to the top.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/TabKit.h"

class ZT5WIZARD_API CTab : public SECTabWnd {
public:
  using SECTabWnd::ActivateTab;
  BOOL ActivateTab(CWnd* wnd, int index) override;
  // The focus goes to the active tab's window, which is activated again.
  void FocusActiveTab();
  CWnd* GetActiveWnd() const { return m_pActiveWnd; }

private:
  CWnd* m_pActiveWnd = nullptr;
};

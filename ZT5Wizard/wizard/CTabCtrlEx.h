#pragma once
// A tab control whose tabs can be disabled: a disabled tab is drawn greyed, cannot be chosen by
// mouse or keyboard, and selections skip over it. Leaving a tab asks the active page of a
// property sheet parent first. This desktop has no visual-style themes: tabs are drawn plain.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/TabCtrl.h"

class ZT5WIZARD_API CTabCtrlEx : public CTabCtrl {
public:
  BOOL IsTabEnabled(int index) const;
  // False for a tab outside the control, and when the selected tab is to be disabled but no
  // other tab can take the selection.
  BOOL EnableTab(int index, BOOL enable = TRUE);
  // The first enabled tab from `start` on, wrapping around; -1 when none is enabled.
  int NextEnabledTab(int start, bool forward) const;
  // Selects the tab when the active page agrees to be left, and tells the parent.
  BOOL SelectTabNotifying(int index);

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnSelChanging() override;
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  bool ActivePageAgrees() const;
  bool IsInside(int index) const { return index >= 0 && index < GetItemCount(); }

  // In the order they were disabled.
  std::vector<WORD> m_disabled;
};

#pragma once
// The refresh properties sheet: its Source and Options pages, and tabs that can be disabled.
#include <vector>

#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/CTabCtrlEx.h"

// A page that gives the focus back, when it is shown again, to the control that had it when the
// page was left; the first time to control `kFirstFocus`.
template <class Page, int kFirstFocus>
class CSaveFocusPage : public Page {
public:
  using Page::Page;

protected:
  BOOL OnSetActive() override {
    const BOOL shown = Page::OnSetActive();
    if (CWnd* focus = this->GetDlgItem(m_focusId ? m_focusId : kFirstFocus)) focus->SetFocus();
    return shown;
  }
  BOOL OnKillActive() override {
    if (!Page::OnKillActive()) return FALSE;
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus->GetDlgCtrlID() && this->GetDlgItem(focus->GetDlgCtrlID()) == focus) m_focusId = focus->GetDlgCtrlID();
    return TRUE;
  }

private:
  int m_focusId = 0;
};

class CRefreshPropsSheet : public ETSLayoutPropertySheet {
public:
  explicit CRefreshPropsSheet(CWnd* parent, UINT selectPage = 0);
  // A disabled page's tab is shown but cannot be chosen.
  void AddPage(CPropertyPage* page, bool disabled);

protected:
  BOOL OnInitDialog() override;

private:
  CTabCtrlEx m_tabs;
  std::vector<bool> m_disabled;
};

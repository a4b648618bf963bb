#pragma once
// The "Sort Properties" dialog over name-key sort settings: three lists of the sortable field
// names ("<none>" first), a direction for each, and what to sort.
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/SortInfo.h"

class CSortExtDlg : public CHelpDlg {
public:
  enum {
    IDD = 12642,
    IDC_KEY1 = 12222,
    IDC_KEY2 = 12223,
    IDC_KEY3 = 12225,
    IDC_ENTIRE_CHART = 12608,
    IDC_ACTIVE_SUBCHART = 12238,
    IDC_SELECTION = 12237
  };
  CSortExtDlg(CSortInfoExt& info, CWnd* parent);
  int GetHelpID() override { return 197; }

protected:
  BOOL OnInitDialog() override;
  // The keys as the lists show them, each only after a chosen one; no first key is a Cancel.
  void OnOK() override;
  void OnKeyChanged();
  DECLARE_MESSAGE_MAP()

private:
  // The name list k shows; empty for "<none>".
  CString ShownName(int key) const;
  void ShowKey(int key, bool& shownBefore);
  void EnableKeys();

  CSortInfoExt& m_info;
};

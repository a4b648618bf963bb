#pragma once
// The "Sort" dialog over name-key sort settings: three lists of the field names ("<none>" first)
// with a direction each. Used where the names are the keys: the import and the directory.
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/SortInfo.h"

class CSortDlg : public CHelpDlg {
public:
  enum { IDD = 12205, IDC_KEY1 = 12222, IDC_KEY2 = 12223, IDC_KEY3 = 12225 };
  // A caption given replaces the template's.
  CSortDlg(CSortInfo& info, CWnd* parent, const WCHAR* caption = nullptr);
  int GetHelpID() override { return m_info.GetProject() ? 72 : 197; }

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

  CSortInfo& m_info;
  CString m_caption;
};

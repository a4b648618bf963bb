#pragma once
// The "Sort" dialog over sort settings whose keys are field ids: three lists of the project's
// fields but pictures ("<none>" first) with a direction each. OK with changed keys stores them.
#include "ZTViewCtrl/AdvSortInfo.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CAdvSortDlg : public CHelpDlg {
public:
  enum { IDD = 12205, IDC_KEY1 = 12222, IDC_KEY2 = 12223, IDC_KEY3 = 12225 };
  // A caption given replaces the template's (or, at place 1, "Refresh Sort").
  CAdvSortDlg(CAdvSortInfo& info, CWnd* parent, const WCHAR* caption = nullptr);
  int GetHelpID() override;

protected:
  BOOL OnInitDialog() override;
  // Unchanged keys end the dialog with Cancel.
  void OnOK() override;
  void OnKeyChanged();
  DECLARE_MESSAGE_MAP()

private:
  // The field list k shows; -1 for "<none>".
  LONG ShownField(int key) const;
  bool IsDescending(int key) const;
  void EnableKeys();

  CAdvSortInfo& m_info;
  CString m_caption;
};

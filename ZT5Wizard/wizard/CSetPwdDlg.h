#pragma once
// The chart output's "Set Password": the password twice, which must match; both empty is no
// password. Not exported: the main program has a dialog of the same name.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CSetPwdDlg : public CHelpDlg {
public:
  enum : UINT { IDD = 4117, IDC_CONFIRM = 4043, IDC_PASSWORD = 4208 };
  static constexpr int kMaxLength = 32;

  CSetPwdDlg(const CString& password, CWnd* parent);
  const CString& GetPassword() const { return m_password; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CString m_password;
};

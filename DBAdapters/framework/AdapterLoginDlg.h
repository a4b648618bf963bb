#pragma once
// The logon dialog of the database adapters: a login and a password, empty each time it opens.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CAdapterLoginDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 8509;
  static constexpr int IDC_LOGIN = 14025, IDC_PASSWORD = 14024;

  explicit CAdapterLoginDlg(CWnd* parent = nullptr);

  CString m_login;
  CString m_password;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

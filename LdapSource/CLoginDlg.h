#pragma once
// The LDAP server logon: user name, password, and whether the password is remembered and the
// dialog skipped next time. OK needs a password.
#include "platform/CString.h"
#include "platform/ui/Dialog.h"

class CLoginDlg : public CDialog {
public:
  enum : UINT { IDD = 6010, IDC_USER = 6011, IDC_PASSWORD = 6012, IDC_REMEMBER = 6010, IDC_SKIP = 6013 };

  CLoginDlg(const CString& user, const CString& password, bool remember, bool skip);

  CString m_user, m_password;
  int m_remember, m_skip;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  void OnPasswordChange();
  void OnRemember();
};

#pragma once
// Asks for the SMTP password when a publish result goes out by mail and none is stored. The
// password is for that one sending: the caller keeps it nowhere.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/Dialog.h"

class ZT5WIZARD_API CMailPwdDialog : public CDialog {
public:
  static constexpr UINT IDD = 5020;
  static constexpr int IDC_PASSWORD = 4685;

  explicit CMailPwdDialog(CWnd* parent = nullptr);

  const CString& GetPassword() const { return m_password; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnEnChangeEdit1();
  void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

private:
  // OK only while a password is typed.
  void EnableOk();

  CString m_password;
};

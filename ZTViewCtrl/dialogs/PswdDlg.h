#pragma once
// The password dialog of protected files: a password alone (mode 0x10), else a user name and a
// password, which go to the check as user name CR password CR. A wrong entry is told and the
// dialog stays open for another try; Cancel gives up.
#include "VLZtxx/files/PasswordPrompt.h"
#include "platform/ui/Dialog.h"

namespace ztxcrypt {

class CPswdDlg : public CDialog {
public:
  static constexpr UINT IDD_USER = 4000, IDD_PASSWORD = 4001;
  static constexpr int IDC_PASSWORD = 4002, IDC_USER_NAME = 4003;
  static constexpr int kMaxLength = 64;
  static constexpr UINT IDS_EMPTY = 7032, IDS_WRONG_PASSWORD = 7033, IDS_WRONG_USER = 7043;

  CPswdDlg(int mode, PasswordCheck check, CWnd* parent);

  // The prompt a host installs: the dialog until a typed text passes. A batch run shows none: it
  // says on stderr that the password must come on the command line.
  static bool Ask(CWnd* parent, int mode, const PasswordCheck& check);

  bool Succeeded() const { return m_succeeded; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

private:
  // The text the check is given.
  CString Typed() const;

  int m_mode;
  PasswordCheck m_check;
  CString m_userName;
  CString m_password;
  bool m_succeeded = false;
};

}  // namespace ztxcrypt

#pragma once
// The dialogs of project protection: a new password asked for twice, and the current password.
// They check the input only; the Protect Project command decides what the texts do.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CSetPwdDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 486;
  static constexpr int IDC_PASSWORD = 1283, IDC_CONFIRM = 1284;
  static constexpr int kMaxLength = 64;

  explicit CSetPwdDlg(const WCHAR* initial = u"", CWnd* parent = nullptr);

  CString m_password;
  CString m_confirmation;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // An empty password is refused too: a protection set with one could never be removed.
  void OnOK() override;
  LRESULT OnSetFocusLater(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

class CGetPwdDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 487;
  static constexpr int IDC_PASSWORD = 1131;
  static constexpr int kMaxLength = 64;

  CGetPwdDlg();

  CString m_password;
  // Set by the caller: the dialog closes only with a password.
  int m_noCancel = 0;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT OnSetFocusLater(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

#pragma once
// Asks for the password of a protected workbook: "File is protected. Enter password:", the
// characters shown as "*", OK only while something is entered.
#include "platform/ui/Dialog.h"

class CPwdDialog : public CDialog {
public:
  enum : UINT { IDD = 3903, IDC_PASSWORD = 3922, UM_FOCUS_PASSWORD = 0x906 };

  CPwdDialog();

  // What was entered, once OK closed the dialog.
  CString m_password;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnPasswordChange();
  LRESULT OnFocusPassword(WPARAM, LPARAM);
};

#include <memory>
#include <string>

#include "XlBridge/Workbook.h"

namespace xls {

// Opens the workbook with `password` (empty when none is known) and, while a password is refused,
// asks CPwdDialog for another (a batch run asks nobody); `password` ends as the one that opened
// it. Null, with the reason, when the file cannot be read or the user cancels (`cancelled`).
std::unique_ptr<CWorkbook> OpenWorkbookAsking(const std::string& path, std::u16string& password, std::string& error,
                                              bool& cancelled);

}  // namespace xls

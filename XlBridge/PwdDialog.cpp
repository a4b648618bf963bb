#include "XlBridge/PwdDialog.h"

#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, 3921, u"File is protected. Enter password:", 7, 7, 150, 10, 0},
    {EDlgItemKind::Edit, CPwdDialog::IDC_PASSWORD, u"", 7, 20, 150, 14,
     ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 165, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 165, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{CPwdDialog::IDD, u"Password", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 222, 44,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CPwdDialog, CDialog)
ON_EN_CHANGE(CPwdDialog::IDC_PASSWORD, OnPasswordChange)
ON_MESSAGE(CPwdDialog::UM_FOCUS_PASSWORD, OnFocusPassword)
END_MESSAGE_MAP()

CPwdDialog::CPwdDialog() : CDialog(kTemplate) {}

BOOL CPwdDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  PostMessage(UM_FOCUS_PASSWORD);
  return TRUE;
}

void CPwdDialog::OnPasswordChange() { GetDlgItem(IDOK)->EnableWindow(!GetDlgItem(IDC_PASSWORD)->GetWindowText().IsEmpty()); }

LRESULT CPwdDialog::OnFocusPassword(WPARAM, LPARAM) {
  if (CWnd* edit = GetDlgItem(IDC_PASSWORD)) edit->SetFocus();
  return 0;
}

void CPwdDialog::OnOK() {
  m_password = GetDlgItem(IDC_PASSWORD)->GetWindowText();
  EndDialog(IDOK);
}

namespace xls {

std::unique_ptr<CWorkbook> OpenWorkbookAsking(const std::string& path, std::u16string& password, std::string& error,
                                              bool& cancelled) {
  cancelled = false;
  for (;;) {
    bool refused = false;
    std::unique_ptr<CWorkbook> book = OpenWorkbook(path, password, error, refused);
    if (book || !refused) return book;
    // Nobody would see the question in a batch run: it ends as a cancel would.
    if (AfxGetUiMode() == EUiMode::Batch) {
      cancelled = true;
      error = "the workbook is protected and nobody can be asked for its password";
      return nullptr;
    }
    CPwdDialog dialog;
    if (dialog.DoModal() != IDOK) {
      cancelled = true;
      error = "no password was given";
      return nullptr;
    }
    password = dialog.m_password.str();
  }
}

}  // namespace xls

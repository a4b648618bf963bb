#include "publish/dialogs/CMailPwdDialog.h"

#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DLGITEMTEMPLATE kMailPwdDialogItems[] = {
    {EDlgItemKind::Edit, CMailPwdDialog::IDC_PASSWORD, u"", 7, 7, 170, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 73, 28, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 127, 28, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kMailPwdDialogTemplate = {CMailPwdDialog::IDD, u"Enter SMTP password", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   184, 49, u"MS Sans Serif", 8, kMailPwdDialogItems, std::size(kMailPwdDialogItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CMailPwdDialog, CDialog)
ON_EN_CHANGE(CMailPwdDialog::IDC_PASSWORD, OnEnChangeEdit1)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

CMailPwdDialog::CMailPwdDialog(CWnd* parent) : CDialog(kMailPwdDialogTemplate, parent) {}

BOOL CMailPwdDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableOk();
  return TRUE;
}

void CMailPwdDialog::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_PASSWORD, m_password); }

void CMailPwdDialog::EnableOk() {
  UpdateData(TRUE);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!m_password.IsEmpty());
}

void CMailPwdDialog::OnEnChangeEdit1() { EnableOk(); }

// The default button also answers Enter, so an empty password is refused here too.
void CMailPwdDialog::OnBnClickedOk() {
  if (UpdateData(TRUE) && !m_password.IsEmpty()) EndDialog(IDOK);
}

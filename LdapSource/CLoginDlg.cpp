#include "CLoginDlg.h"

#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Dialog = CLoginDlg;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, 6001, u"User name:", 7, 9, 50, 10, 0},
    {EDlgItemKind::Edit, Dialog::IDC_USER, u"", 60, 7, 120, 14, kEdit},
    {EDlgItemKind::Text, 6002, u"Password:", 7, 27, 50, 10, 0},
    {EDlgItemKind::Edit, Dialog::IDC_PASSWORD, u"", 60, 25, 120, 14, kEdit | ES_PASSWORD},
    {EDlgItemKind::Button, Dialog::IDC_REMEMBER, u"Remember Password", 60, 44, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, Dialog::IDC_SKIP, u"Skip Logon", 60, 57, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 190, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 190, 25, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{Dialog::IDD, u"LDAP server login", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 247, 74,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CLoginDlg, CDialog)
ON_EN_CHANGE(CLoginDlg::IDC_PASSWORD, OnPasswordChange)
ON_BN_CLICKED(CLoginDlg::IDC_REMEMBER, OnRemember)
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(const CString& user, const CString& password, bool remember, bool skip)
    : CDialog(kTemplate), m_user(user), m_password(password), m_remember(remember), m_skip(skip) {}

void CLoginDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_USER, m_user);
  DDX_Text(dx, IDC_PASSWORD, m_password);
  DDX_Check(dx, IDC_REMEMBER, m_remember);
  DDX_Check(dx, IDC_SKIP, m_skip);
}

BOOL CLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  OnPasswordChange();
  OnRemember();
  return TRUE;
}

void CLoginDlg::OnPasswordChange() { GetDlgItem(IDOK)->EnableWindow(!GetDlgItem(IDC_PASSWORD)->GetWindowText().IsEmpty()); }

void CLoginDlg::OnRemember() {
  GetDlgItem(IDC_SKIP)->EnableWindow(CButton(GetDlgItem(IDC_REMEMBER)->GetSafeHwnd()).GetCheck() != 0);
}

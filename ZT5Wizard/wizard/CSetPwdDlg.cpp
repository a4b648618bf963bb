#include "wizard/CSetPwdDlg.h"

#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Dialog = CSetPwdDlg;
constexpr DWORD kSecret = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kSetPwdDlgItems[] = {
    {EDlgItemKind::Text, -1, u"Password:", 7, 9, 70, 8, 0},
    {EDlgItemKind::Edit, Dialog::IDC_PASSWORD, u"", 80, 7, 100, 12, kSecret},
    {EDlgItemKind::Text, -1, u"Confirm Password:", 7, 27, 70, 8, 0},
    {EDlgItemKind::Edit, Dialog::IDC_CONFIRM, u"", 80, 25, 100, 12, kSecret},
    {EDlgItemKind::Button, IDOK, u"OK", 76, 45, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 130, 45, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSetPwdDlgTemplate{Dialog::IDD, u"Set Password", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 187, 66,
                                u"MS Shell Dlg", 8, kSetPwdDlgItems, std::size(kSetPwdDlgItems)};

constexpr UINT IDS_NO_MATCH = 4066, IDS_PASSWORD_CAPTION = 4543;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

CSetPwdDlg::CSetPwdDlg(const CString& password, CWnd* parent) : CHelpDlg(kSetPwdDlgTemplate, parent), m_password(password) {}

BOOL CSetPwdDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  for (const int id : {IDC_PASSWORD, IDC_CONFIRM}) {
    CEdit edit(GetDlgItem(id)->GetSafeHwnd());
    edit.LimitText(kMaxLength);
    edit.SetWindowText(m_password);
  }
  return TRUE;
}

void CSetPwdDlg::OnOK() {
  const CString password = GetDlgItem(IDC_PASSWORD)->GetWindowText();
  if (password != GetDlgItem(IDC_CONFIRM)->GetWindowText()) {
    MessageBox(LoadText(IDS_NO_MATCH), LoadText(IDS_PASSWORD_CAPTION), MB_OK | MB_ICONWARNING);
    return;
  }
  m_password = password;
  EndDialog(IDOK);
}

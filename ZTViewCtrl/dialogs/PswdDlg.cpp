#include "dialogs/PswdDlg.h"

#include <cstdio>
#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"

namespace ztxcrypt {
namespace {

constexpr DWORD kPasswordEdit = ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kTextEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kUserItems[] = {
    {EDlgItemKind::Text, -1, u"User name:", 7, 9, 50, 8, 0},
    {EDlgItemKind::Edit, CPswdDlg::IDC_USER_NAME, u"", 60, 7, 130, 14, kTextEdit},
    {EDlgItemKind::Text, -1, u"Password:", 7, 28, 50, 8, 0},
    {EDlgItemKind::Edit, CPswdDlg::IDC_PASSWORD, u"", 60, 26, 130, 14, kPasswordEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 48, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kUserTemplate = {CPswdDlg::IDD_USER, u"Zentara Protection", kDialogStyle, 197, 69,
                                       u"MS Sans Serif", 8, kUserItems, std::size(kUserItems)};

constexpr DLGITEMTEMPLATE kPasswordItems[] = {
    {EDlgItemKind::Text, -1, u"Password:", 7, 9, 50, 8, 0},
    {EDlgItemKind::Edit, CPswdDlg::IDC_PASSWORD, u"", 60, 7, 130, 14, kPasswordEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 29, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 29, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPasswordTemplate = {CPswdDlg::IDD_PASSWORD, u"Zentara Protection", kDialogStyle, 197, 50,
                                           u"MS Sans Serif", 8, kPasswordItems, std::size(kPasswordItems)};

void Tell(UINT id) {
  CString text;
  AfxLoadString(id, text);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CPswdDlg::CPswdDlg(int mode, PasswordCheck check, CWnd* parent)
    : CDialog(mode == kPasswordMode ? kPasswordTemplate : kUserTemplate, parent), m_mode(mode), m_check(std::move(check)) {}

bool CPswdDlg::Ask(CWnd* parent, int mode, const PasswordCheck& check) {
  if (AfxGetUiMode() == EUiMode::Batch) {
    std::fprintf(stderr, "The file is protected: give its password on the command line (-pass).\n");
    return false;
  }
  CPswdDlg dialog(mode, check, parent);
  return dialog.DoModal() == IDOK && dialog.Succeeded();
}

BOOL CPswdDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CEdit(GetDlgItem(IDC_PASSWORD)->GetSafeHwnd()).LimitText(kMaxLength);
  GetDlgItem(m_mode == kPasswordMode ? IDC_PASSWORD : IDC_USER_NAME)->SetFocus();
  return TRUE;
}

void CPswdDlg::DoDataExchange(CDataExchange* dx) {
  if (m_mode != kPasswordMode) DDX_Text(dx, IDC_USER_NAME, m_userName);
  DDX_Text(dx, IDC_PASSWORD, m_password);
}

CString CPswdDlg::Typed() const {
  return m_mode == kPasswordMode ? m_password : m_userName + u"\r" + m_password + u"\r";
}

void CPswdDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const CString typed = Typed();
  if (typed.IsEmpty()) return Tell(IDS_EMPTY);
  if (!m_check || !m_check(typed)) return Tell(m_mode == kPasswordMode ? IDS_WRONG_PASSWORD : IDS_WRONG_USER);
  m_succeeded = true;
  EndDialog(IDOK);
}

}  // namespace ztxcrypt

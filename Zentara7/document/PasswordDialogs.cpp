#include "document/PasswordDialogs.h"

#include <iterator>

#include "document/ModelStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

namespace {

// Posted from initialisation: the focus goes to the edit once the dialog is shown.
constexpr UINT kFocusLater = 0x0906;
constexpr DWORD kPasswordEdit = ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kSetItems[] = {
    {EDlgItemKind::Text, -1, u"Password:", 7, 9, 70, 8, 0},
    {EDlgItemKind::Edit, CSetPwdDlg::IDC_PASSWORD, u"", 80, 7, 110, 14, kPasswordEdit},
    {EDlgItemKind::Text, -1, u"Confirm Password:", 7, 28, 70, 8, 0},
    {EDlgItemKind::Edit, CSetPwdDlg::IDC_CONFIRM, u"", 80, 26, 110, 14, kPasswordEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 48, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSetTemplate = {CSetPwdDlg::IDD, u"Protect Project", kDialogStyle, 197, 69, u"MS Sans Serif", 8,
                                      kSetItems, std::size(kSetItems)};

constexpr DLGITEMTEMPLATE kGetItems[] = {
    {EDlgItemKind::Text, -1, u"Enter project password:", 7, 7, 183, 8, 0},
    {EDlgItemKind::Edit, CGetPwdDlg::IDC_PASSWORD, u"", 7, 18, 183, 14, kPasswordEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 40, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kGetTemplate = {CGetPwdDlg::IDD, u"Password Required", kDialogStyle, 197, 61, u"MS Sans Serif", 8,
                                      kGetItems, std::size(kGetItems)};

void PrepareEdit(CDialog& dialog, int id) { CEdit(dialog.GetDlgItem(id)->GetSafeHwnd()).LimitText(CSetPwdDlg::kMaxLength); }

void Refuse(UINT message) { AfxMessageBox(ModelString(message), MB_OK); }

}  // namespace

BEGIN_MESSAGE_MAP(CSetPwdDlg, CHelpDlg)
ON_MESSAGE(kFocusLater, OnSetFocusLater)
END_MESSAGE_MAP()

CSetPwdDlg::CSetPwdDlg(const WCHAR* initial, CWnd* parent)
    : CHelpDlg(kSetTemplate, parent), m_password(initial ? initial : u""), m_confirmation(m_password) {}

BOOL CSetPwdDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  PrepareEdit(*this, IDC_PASSWORD);
  PrepareEdit(*this, IDC_CONFIRM);
  PostMessage(kFocusLater);
  return TRUE;
}

void CSetPwdDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_PASSWORD, m_password);
  DDX_Text(dx, IDC_CONFIRM, m_confirmation);
}

void CSetPwdDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_password != m_confirmation) return Refuse(IDS_PASSWORD_MISMATCH);
  if (m_password.IsEmpty()) return Refuse(IDS_PASSWORD_EMPTY);
  EndDialog(IDOK);
}

LRESULT CSetPwdDlg::OnSetFocusLater(WPARAM, LPARAM) {
  if (CWnd* edit = GetDlgItem(IDC_PASSWORD)) edit->SetFocus();
  return 0;
}

BEGIN_MESSAGE_MAP(CGetPwdDlg, CHelpDlg)
ON_MESSAGE(kFocusLater, OnSetFocusLater)
END_MESSAGE_MAP()

CGetPwdDlg::CGetPwdDlg() : CHelpDlg(kGetTemplate, nullptr) {}

BOOL CGetPwdDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  PrepareEdit(*this, IDC_PASSWORD);
  GetDlgItem(IDC_PASSWORD)->SetFocus();
  if (m_noCancel) GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
  PostMessage(kFocusLater);
  return TRUE;
}

void CGetPwdDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_PASSWORD, m_password); }

void CGetPwdDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_password.IsEmpty()) return Refuse(IDS_PASSWORD_EMPTY);
  EndDialog(IDOK);
}

void CGetPwdDlg::OnCancel() {
  if (!m_noCancel) CHelpDlg::OnCancel();
}

LRESULT CGetPwdDlg::OnSetFocusLater(WPARAM, LPARAM) {
  if (CWnd* edit = GetDlgItem(IDC_PASSWORD)) edit->SetFocus();
  return 0;
}

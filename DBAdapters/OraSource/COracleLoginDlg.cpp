#include <iterator>

#include "OraSource/COraSource.h"
#include "platform/ui/Controls.h"

namespace {

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"Login :", 12, 10, 36, 12, 0},
    {EDlgItemKind::Edit, COracleLoginDlg::IDC_LOGIN, u"", 54, 9, 66, 14, kEdit},
    {EDlgItemKind::Text, -1, u"Password :", 11, 27, 42, 12, 0},
    {EDlgItemKind::Edit, COracleLoginDlg::IDC_PASSWORD, u"", 54, 27, 66, 14, kEdit | ES_PASSWORD},
    {EDlgItemKind::Button, IDOK, u"OK", 141, 10, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 141, 27, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate = {COracleLoginDlg::IDD, u"Oracle logon", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   201, 52, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

}  // namespace

COracleLoginDlg::COracleLoginDlg(CWnd* parent) : CHelpDlg(kTemplate, parent) {}

void COracleLoginDlg::DoDataExchange(CDataExchange* dx) {
  CHelpDlg::DoDataExchange(dx);
  DDX_Text(dx, IDC_LOGIN, m_login);
  DDX_Text(dx, IDC_PASSWORD, m_password);
}

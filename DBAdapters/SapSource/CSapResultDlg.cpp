#include "CSapResultDlg.h"

#include <iterator>

#include "SapStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kSapResultItems[] = {
    {EDlgItemKind::Text, CSapResultDlg::IDC_STATUS, u"", 40, 10, 150, 24, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 44, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 44, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSapResultTemplate{CSapResultDlg::IDD, u"Zentara 7", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                         200, 64, u"MS Shell Dlg", 8, kSapResultItems, std::size(kSapResultItems)};

}  // namespace

CSapResultDlg::CSapResultDlg(ESapStatus status, const CString& logPath, const CString& xmlPath, CWnd* parent)
    : CHelpDlg(kSapResultTemplate, parent), m_status(status), m_logPath(logPath), m_xmlPath(xmlPath) {}

BOOL CSapResultDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  GetDlgItem(IDC_STATUS)->SetWindowText(SapText(IDS_SAP_ERRORS));
  CWnd* ok = GetDlgItem(IDOK);
  ok->EnableWindow(FALSE);
  ok->ShowWindow(SW_HIDE);
  GetDlgItem(IDCANCEL)->SetWindowText(u"&OK");
  return TRUE;
}

#include "CSapResultDlg.h"

#include <iterator>

#include "SapStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kSapResultItems[] = {
    {EDlgItemKind::Text, CSapResultDlg::IDC_STATUS, u"", 40, 10, 150, 24, 0},
    {EDlgItemKind::Text, CSapResultDlg::IDC_LOG_LINK, u"SAP Transaction Log", 40, 40, 150, 10, 0},
    {EDlgItemKind::Text, CSapResultDlg::IDC_XML_LINK, u"SAP XML Response", 40, 54, 150, 10, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 72, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 72, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSapResultTemplate{CSapResultDlg::IDD, u"Zentara 7", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                         200, 92, u"MS Shell Dlg", 8, kSapResultItems, std::size(kSapResultItems)};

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
  SetUpLink(m_logLink, GetDlgItem(IDC_LOG_LINK), m_logPath, !m_logPath.IsEmpty() && m_status != kSapUnreadable);
  SetUpLink(m_xmlLink, GetDlgItem(IDC_XML_LINK), m_xmlPath,
            !m_xmlPath.IsEmpty() && m_status != kSapErrors && m_status != kSapUnreadable);
  return TRUE;
}

void CSapResultDlg::SetUpLink(CHyperLink& link, CWnd* item, const CString& path, bool usable) {
  link.SetHyperLink(path.GetString());
  // The desktop opens the file, given its path as one argument.
  link.SetShellExecute(true);
  link.SubclassWindow(item->GetSafeHwnd());
  if (usable) return;
  link.SetClrLink(RGB(128, 128, 128));
  link.EnableWindow(FALSE);
}

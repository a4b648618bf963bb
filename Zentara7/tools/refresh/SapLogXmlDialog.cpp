#include "tools/refresh/SapLogXmlDialog.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/UserFolders.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kSapLogItems[] = {
    {EDlgItemKind::Text, CSapLogXmlDialog::IDC_ICON, u"", 7, 7, 21, 20, 0},
    {EDlgItemKind::Text, CSapLogXmlDialog::IDC_REFRESHED, u"Your chart has been refreshed,", 36, 7, 170, 9, 0},
    {EDlgItemKind::Text, CSapLogXmlDialog::IDC_WARNINGS, u"but there were some warnings generated.", 36, 17, 170, 9, 0},
    {EDlgItemKind::Text, -1, u"The following logs are available:", 36, 32, 170, 9, 0},
    {EDlgItemKind::Text, CSapLogXmlDialog::IDC_REFRESH_LOG, u"Refresh Delta Report", 46, 45, 150, 9, 0},
    {EDlgItemKind::Text, CSapLogXmlDialog::IDC_TRANSACTION_LOG, u"SAP Transaction Log", 46, 57, 150, 9, 0},
    {EDlgItemKind::Text, CSapLogXmlDialog::IDC_XML_RESPONSE, u"SAP XML Response", 46, 69, 150, 9, 0},
    {EDlgItemKind::Button, IDOK, u"&OK", 80, 86, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSapLogTemplate{CSapLogXmlDialog::IDD, u"Zentara 7", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      210, 106, u"MS Shell Dlg", 8, kSapLogItems, std::size(kSapLogItems)};

}  // namespace

CSapLogXmlDialog::CSapLogXmlDialog(const CString& refreshLog, const CString& transactionLog, const CString& xmlResponse,
                                   bool warnings, bool refreshLogWritten, CWnd* parent)
    : CHelpDlg(kSapLogTemplate, parent),
      m_refreshLog(refreshLog),
      m_transactionLog(transactionLog),
      m_xmlResponse(xmlResponse),
      m_warnings(warnings),
      m_refreshLogWritten(refreshLogWritten) {}

CSapLogXmlDialog::~CSapLogXmlDialog() {
  if (m_question) DestroyIcon(m_question);
}

BOOL CSapLogXmlDialog::OnInitDialog() {
  const BOOL result = CHelpDlg::OnInitDialog();
  if (!m_warnings) {
    GetDlgItem(IDC_REFRESHED)->SetWindowText(u"Your chart has been refreshed.");
    GetDlgItem(IDC_WARNINGS)->ShowWindow(SW_HIDE);
  }
  for (CHyperLink* link : {&m_refreshLogLink, &m_transactionLogLink}) {
    link->SetEnableContextMenu(false);
    link->SetShellExecute(true);
  }
  // The response link keeps its own menu and way of opening.
  SetUpLink(m_refreshLogLink, GetDlgItem(IDC_REFRESH_LOG), m_refreshLog, m_refreshLogWritten);
  SetUpLink(m_transactionLogLink, GetDlgItem(IDC_TRANSACTION_LOG), m_transactionLog, IsSourceLog(m_transactionLog));
  SetUpLink(m_xmlResponseLink, GetDlgItem(IDC_XML_RESPONSE), m_xmlResponse, IsSourceLog(m_xmlResponse));
  if ((m_question = LoadStandardIcon(IDI_QUESTION))) CStatic(GetDlgItem(IDC_ICON)->GetSafeHwnd()).SetIcon(m_question);
  return result;
}

bool CSapLogXmlDialog::IsSourceLog(const CString& path) {
  if (path.IsEmpty()) return false;
  const std::string file = ToUtf8(path.str());
  std::error_code error;
  return IsInPrivateTempFolder(file) && std::filesystem::is_regular_file(file, error);
}

void CSapLogXmlDialog::SetUpLink(CHyperLink& link, CWnd* item, const CString& path, bool usable) {
  CString label;
  item->GetWindowText(label);
  link.SubclassWindow(item->GetSafeHwnd());
  link.SetHyperLink(path.GetString());
  link.SetLabel(label.GetString());
  link.SetDrawFocusRect(false);
  if (!usable) link.EnableWindow(FALSE);
}

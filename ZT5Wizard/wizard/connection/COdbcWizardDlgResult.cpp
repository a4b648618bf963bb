#include "wizard/connection/COdbcWizardDlgResult.h"

#include <iterator>

#include "import/connection/ICommonConnectionWizardData.h"
#include "wizard/connection/COracleWizardDlgConnect.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Page = COdbcWizardDlgResult;
constexpr DLGITEMTEMPLATE kOdbcWizardDlgResultItems[] = {
    {EDlgItemKind::Text, -1, u"Please verify the data to import.", 7, 7, 300, 10, 0},
    {EDlgItemKind::ListView, Page::IDC_PREVIEW, u"", 7, 19, 300, 130, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Output:", 7, 156, 30, 10, 0},
    {EDlgItemKind::Edit, Page::IDC_OUTPUT, u"", 40, 154, 212, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_BROWSE, u"B&rowse...", 257, 154, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_SAVE_PASSWORD, u"Save &password in file", 7, 174, 200, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kOdbcWizardDlgResultTemplate{Page::IDD, u"ODBC Wizard - Result", WS_CHILD | DS_CONTROL, 314, 192, u"MS Shell Dlg", 8,
                                kOdbcWizardDlgResultItems, std::size(kOdbcWizardDlgResultItems)};

}  // namespace

BEGIN_MESSAGE_MAP(COdbcWizardDlgResult, CPropertyPage)
ON_BN_CLICKED(COdbcWizardDlgResult::IDC_SAVE_PASSWORD, OnSavePassword)
ON_BN_CLICKED(COdbcWizardDlgResult::IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

COdbcWizardDlgResult::COdbcWizardDlgResult(CConnectionWizardSheet& sheet) : CPropertyPage(kOdbcWizardDlgResultTemplate), m_sheet(sheet) {}

BOOL COdbcWizardDlgResult::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWaitCursor wait;
  GetDlgItem(IDC_OUTPUT)->SetWindowText(m_sheet.GetData()->MakeDefaultFileName());
  m_sheet.GetData()->m_bAskLogin = false;
  return TRUE;
}

BOOL COdbcWizardDlgResult::OnSetActive() {
  CWaitCursor wait;
  m_sheet.SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  CListCtrl preview(GetDlgItem(IDC_PREVIEW)->GetSafeHwnd());
  data.FillPreview(preview, kPreviewRows);
  GetDlgItem(IDC_SAVE_PASSWORD)->EnableWindow(!data.m_strPassword.IsEmpty());
  return CPropertyPage::OnSetActive();
}

// The password is kept in the file only when the user says so; declining means asking for the
// logon at import time.
void COdbcWizardDlgResult::OnSavePassword() {
  CButton box(GetDlgItem(IDC_SAVE_PASSWORD)->GetSafeHwnd());
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  if (box.GetCheck() && !m_bWarningAccepted) {
    const int answer = AfxMessageBox(u"The password is saved without encryption in an Zentara data connection text file, "
                                     u"making your data less secure. Are you sure you want to save the password?",
                                     MB_YESNO | MB_ICONINFORMATION);
    if (answer != IDYES) {
      box.SetCheck(0);
      data.m_bAskLogin = true;
      return;
    }
    m_bWarningAccepted = true;
  }
  if (box.IsWindowEnabled()) data.m_bAskLogin = !box.GetCheck();
}

void COdbcWizardDlgResult::OnBrowse() {
  CString path = GetDlgItem(IDC_OUTPUT)->GetWindowText();
  if (m_sheet.GetData()->BrowseSaveFile(path)) GetDlgItem(IDC_OUTPUT)->SetWindowText(path);
}

BOOL COdbcWizardDlgResult::OnWizardFinish() {
  OnSavePassword();
  CString path = GetDlgItem(IDC_OUTPUT)->GetWindowText();
  if (!m_sheet.GetData()->SaveConnectionFile(path, true)) return FALSE;
  m_sheet.SetResult(ICommonConnectionWizardData::StripFileName(path));
  return TRUE;
}

LRESULT COdbcWizardDlgResult::OnWizardBack() {
  // A database and table named on the connection page skipped the tables page.
  const COracleWizardDlgConnect* connection = m_sheet.GetConnectionPage();
  if (connection && !connection->IsBrowsing()) return COracleWizardDlgConnect::IDD;
  return CPropertyPage::OnWizardBack();
}

#include "wizard/connection/CDMDataSourcePage.h"

#include <iterator>

#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CSapConnPropSheet.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using KindPage = CDMDataSourcePage;
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"Welcome to the Data Connection Wizard.", 7, 7, 300, 10, 0},
    {EDlgItemKind::Text, -1, u"This wizard will help you connect to a remote data source.", 7, 24, 300, 10, 0},
    {EDlgItemKind::Text, -1, u"What kind of data source do you want to connect to?", 7, 48, 300, 10, 0},
    {EDlgItemKind::Button, KindPage::IDC_ODBC, u"O&DBC DSN", 20, 64, 200, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, KindPage::IDC_OLEDB, u"O&LE DB", 20, 78, 200, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, KindPage::IDC_ORACLE, u"&Oracle", 20, 92, 200, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, KindPage::IDC_SQLSERVER, u"&SQL Server", 20, 106, 200, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, KindPage::IDC_SAPHR, u"S&AP (HR-OCI)", 20, 120, 200, 10, BS_AUTORADIOBUTTON},
};
constexpr DLGTEMPLATE kTemplate{KindPage::IDD, u"Data Source Connection Wizard", WS_CHILD | DS_CONTROL, 314, 192,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};

// The buttons in the order the first enabled one is checked, with their kinds.
constexpr struct {
  UINT id;
  EAdapterSource kind;
} kButtons[] = {{KindPage::IDC_ODBC, kSourceOdbc},
                {KindPage::IDC_ORACLE, kSourceOracle},
                {KindPage::IDC_SQLSERVER, kSourceSqlServer},
                {KindPage::IDC_SAPHR, kSourceSapHr},
                {KindPage::IDC_OLEDB, kSourceOleDb}};

}  // namespace

CDMDataSourcePage::CDMDataSourcePage(CConnectionWizardSheet& sheet) : CPropertyPage(kTemplate), m_sheet(sheet) {}

BOOL CDMDataSourcePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWaitCursor wait;
  for (const auto& button : kButtons) {
    bool found = false;
    for (const auto& adapter : CImportManager::m_adapterInfoList) found = found || adapter->m_nSource == button.kind;
    GetDlgItem(int(button.id))->EnableWindow(found);
  }
  for (const auto& button : kButtons) {
    if (!GetDlgItem(int(button.id))->IsWindowEnabled()) continue;
    CButton(GetDlgItem(int(button.id))->GetSafeHwnd()).SetCheck(1);
    break;
  }
  return TRUE;
}

BOOL CDMDataSourcePage::OnSetActive() {
  m_sheet.SetButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

EAdapterSource CDMDataSourcePage::CheckedKind() const {
  for (const auto& button : {kButtons[0], kButtons[1], kButtons[3], kButtons[2]})
    if (CButton(GetDlgItem(int(button.id))->GetSafeHwnd()).GetCheck()) return button.kind;
  return kSourceOleDb;
}

LRESULT CDMDataSourcePage::OnWizardNext() {
  CWaitCursor wait;
  if (CheckedKind() == kSourceSapHr) return RunSapSheet();
  // A kind without pages here has said so; the page stays.
  return m_sheet.SetSourceKind(CheckedKind(), u"") ? 0 : -1;
}

LRESULT CDMDataSourcePage::RunSapSheet() {
  CSapConnPropSheet sheet(m_sheet.GetManager(), CSapConnPropSheet::kCaption, true, u"", &m_sheet);
  const INT_PTR answer = sheet.DoModal();
  // Back on the SAP sheet's first page comes back here; anything else ends the wizard with it.
  if (answer == -1) return -1;
  m_sheet.SetResult(sheet.GetOutputFolder());
  m_sheet.EndDialog(int(answer));
  return -1;
}

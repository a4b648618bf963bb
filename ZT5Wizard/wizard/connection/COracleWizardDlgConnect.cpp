#include "wizard/connection/COracleWizardDlgConnect.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "ZTDatabase/SQLServerConnect.h"
#include "import/connection/ICommonConnectionWizardData.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "wizard/connection/COdbcWizardDlgResult.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using ConnectPage = COracleWizardDlgConnect;
constexpr const char16_t* kConnectIntro = u"Enter the information required to connect to the database server.";
constexpr DLGITEMTEMPLATE kConnectServerItems[] = {
    {EDlgItemKind::Text, -1, kConnectIntro, 7, 7, 300, 10, 0},
    {EDlgItemKind::Text, ConnectPage::IDC_SERVICE_LABEL, u"1. &Service Name:", 7, 22, 90, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_SERVICE, u"", 100, 20, 207, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, ConnectPage::IDC_CREDENTIALS, u"2. Log on credentials:", 7, 40, 300, 10, 0},
    {EDlgItemKind::Button, ConnectPage::IDC_WINDOWS_AUTH, u"Use Windows &Authentication", 20, 52, 280, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, ConnectPage::IDC_USE_LOGIN, u"Us&e the following User Name and Password", 20, 64, 280, 10,
     BS_AUTORADIOBUTTON},
    {EDlgItemKind::Text, ConnectPage::IDC_USER_LABEL, u"&User Name:", 32, 79, 60, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_USER, u"", 100, 77, 150, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Text, ConnectPage::IDC_PASSWORD_LABEL, u"&Password:", 32, 96, 60, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_PASSWORD, u"", 100, 94, 150, 14, ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, ConnectPage::IDC_WHICH, u"3. Which database and table/view do you want to connect to:", 7, 114, 300, 10, 0},
    {EDlgItemKind::Button, ConnectPage::IDC_BROWSE, u"Bro&wse for a database and table/view", 20, 126, 280, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, ConnectPage::IDC_NAMED, u"&Connect to this database and table/view", 20, 138, 280, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Text, ConnectPage::IDC_DATABASE_LABEL, u"Data&base Name:", 32, 153, 66, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_DATABASE, u"", 100, 151, 150, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Text, ConnectPage::IDC_TABLE_LABEL, u"&Table/View Name:", 32, 170, 66, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_TABLE, u"", 100, 168, 150, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
};
// OLE DB asks only for the connection text and an optional logon, with a check box above it.
constexpr DLGITEMTEMPLATE kConnectOleDbItems[] = {
    {EDlgItemKind::Text, -1, kConnectIntro, 7, 7, 300, 10, 0},
    {EDlgItemKind::Text, ConnectPage::IDC_SERVICE_LABEL, u"&Connection String:", 7, 42, 90, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_SERVICE, u"", 100, 40, 207, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, ConnectPage::IDC_USE_LOGIN, u"Us&e the following User Name and Password", 7, 72, 280, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, ConnectPage::IDC_USER_LABEL, u"&User Name:", 7, 91, 90, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_USER, u"", 100, 89, 103, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED},
    {EDlgItemKind::Text, ConnectPage::IDC_PASSWORD_LABEL, u"&Password:", 7, 116, 90, 10, 0},
    {EDlgItemKind::Edit, ConnectPage::IDC_PASSWORD, u"", 100, 114, 103, 14,
     ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP | WS_DISABLED},
};
constexpr DLGTEMPLATE kOracleTemplate{ConnectPage::IDD, u"Oracle Wizard - Connection", WS_CHILD | DS_CONTROL, 314, 192,
                                      u"MS Shell Dlg", 8, kConnectServerItems, std::size(kConnectServerItems)};
constexpr DLGTEMPLATE kSqlServerTemplate{ConnectPage::IDD, u"SQL Server Wizard - Connection", WS_CHILD | DS_CONTROL, 314, 192,
                                         u"MS Shell Dlg", 8, kConnectServerItems, std::size(kConnectServerItems)};
constexpr DLGTEMPLATE kOleDbTemplate{ConnectPage::IDD, u"OLE DB Wizard - Connection", WS_CHILD | DS_CONTROL, 314, 192,
                                     u"MS Shell Dlg", 8, kConnectOleDbItems, std::size(kConnectOleDbItems)};

const DLGTEMPLATE& ConnectTemplateOf(EAdapterSource kind) {
  if (kind == kSourceOleDb) return kOleDbTemplate;
  return kind == kSourceSqlServer ? kSqlServerTemplate : kOracleTemplate;
}

bool IsButtonChecked(const CWnd* page, UINT id) {
  CWnd* button = page->GetDlgItem(int(id));
  return button && CButton(button->GetSafeHwnd()).GetCheck() != 0;
}

void CheckButton(CWnd* page, UINT id, bool checked) {
  if (CWnd* button = page->GetDlgItem(int(id))) CButton(button->GetSafeHwnd()).SetCheck(checked ? 1 : 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(COracleWizardDlgConnect, CPropertyPage)
ON_BN_CLICKED(COracleWizardDlgConnect::IDC_WINDOWS_AUTH, OnWindowsAuthentication)
ON_BN_CLICKED(COracleWizardDlgConnect::IDC_USE_LOGIN, OnUseLogin)
ON_BN_CLICKED(COracleWizardDlgConnect::IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(COracleWizardDlgConnect::IDC_NAMED, OnNamed)
ON_EN_CHANGE(COracleWizardDlgConnect::IDC_SERVICE, UpdateButtons)
ON_EN_CHANGE(COracleWizardDlgConnect::IDC_TABLE, UpdateButtons)
ON_EN_CHANGE(COracleWizardDlgConnect::IDC_DATABASE, UpdateButtons)
END_MESSAGE_MAP()

COracleWizardDlgConnect::COracleWizardDlgConnect(CConnectionWizardSheet& sheet, EAdapterSource kind)
    : CPropertyPage(ConnectTemplateOf(kind)), m_sheet(sheet), m_kind(kind) {}

CString COracleWizardDlgConnect::Text(UINT id) const {
  CWnd* control = GetDlgItem(int(id));
  return control ? control->GetWindowText() : CString();
}

void COracleWizardDlgConnect::Enable(UINT id, bool enable) {
  if (CWnd* control = GetDlgItem(int(id))) control->EnableWindow(enable);
}

BOOL COracleWizardDlgConnect::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWaitCursor wait;
  CheckButton(this, IDC_BROWSE, true);
  Enable(IDC_DATABASE, false);
  Enable(IDC_TABLE, false);
  if (m_kind == kSourceSqlServer) {
    CheckButton(this, IDC_WINDOWS_AUTH, true);
    Enable(IDC_USER, false);
    Enable(IDC_PASSWORD, false);
  } else if (m_kind == kSourceOracle) {
    // Oracle knows no Windows logon.
    Enable(IDC_WINDOWS_AUTH, false);
    CheckButton(this, IDC_USE_LOGIN, true);
  }
  return TRUE;
}

BOOL COracleWizardDlgConnect::OnSetActive() {
  CWaitCursor wait;
  const ICommonConnectionWizardData& data = *m_sheet.GetData();
  GetDlgItem(IDC_SERVICE)->SetWindowText(data.m_strServer);
  GetDlgItem(IDC_USER)->SetWindowText(data.m_strUser);
  GetDlgItem(IDC_PASSWORD)->SetWindowText(data.m_strPassword);
  if (m_kind == kSourceOleDb && (!data.m_strUser.IsEmpty() || !data.m_strPassword.IsEmpty())) {
    CheckButton(this, IDC_USE_LOGIN, true);
    OnUseLogin();
  }
  UpdateButtons();
  return CPropertyPage::OnSetActive();
}

void COracleWizardDlgConnect::UpdateButtons() {
  const bool sqlServer = m_kind == kSourceSqlServer;
  const bool next = !Text(IDC_SERVICE).IsEmpty() &&
                    (m_bBrowse || (!Text(IDC_TABLE).IsEmpty() && (!sqlServer || !Text(IDC_DATABASE).IsEmpty())));
  m_sheet.SetButtons((next ? PSWIZB_NEXT : 0) | (m_sheet.HasKindPage() ? PSWIZB_BACK : 0));
}

void COracleWizardDlgConnect::OnWindowsAuthentication() {
  Enable(IDC_USER, false);
  Enable(IDC_PASSWORD, false);
}

void COracleWizardDlgConnect::OnUseLogin() {
  const bool use = IsButtonChecked(this, IDC_USE_LOGIN);
  Enable(IDC_USER, use);
  Enable(IDC_PASSWORD, use);
  if (use) return;
  GetDlgItem(IDC_USER)->SetWindowText(u"");
  GetDlgItem(IDC_PASSWORD)->SetWindowText(u"");
}

void COracleWizardDlgConnect::OnBrowse() {
  m_bBrowse = true;
  UpdateButtons();
  Enable(IDC_DATABASE, false);
  Enable(IDC_TABLE, false);
}

void COracleWizardDlgConnect::OnNamed() {
  m_bBrowse = false;
  if (m_kind == kSourceSqlServer) Enable(IDC_DATABASE, true);
  UpdateButtons();
  Enable(IDC_TABLE, true);
}

LRESULT COracleWizardDlgConnect::OnWizardBack() {
  CWaitCursor wait;
  m_sheet.GetData()->Disconnect();
  return CPropertyPage::OnWizardBack();
}

LRESULT COracleWizardDlgConnect::OnWizardNext() {
  CWaitCursor wait;
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  data.m_strServer = Text(IDC_SERVICE);
  data.m_strUser = Text(IDC_USER);
  data.m_strPassword = Text(IDC_PASSWORD);
  if (!data.Connect()) {
    AfxMessageBox(data.m_strError.GetString(), MB_OK);
    return -1;
  }
  data.LoadTables();
  data.m_bAskLogin = false;
  // The server connection shows its own error when it cannot be made.
  if (m_kind == kSourceSqlServer) {
    data.Disconnect();
    if (!data.ConnectSqlServer(IsButtonChecked(this, IDC_WINDOWS_AUTH))) return -1;
  } else if (m_kind == kSourceOleDb) {
    data.Disconnect();
    if (!data.ConnectOleDb()) return -1;
  }
  if (m_bBrowse) return 0;

  const CString database = Text(IDC_DATABASE), table = Text(IDC_TABLE);
  ISQLServerConnect* connection = data.GetServerConnection();
  std::vector<CString> tables;
  if (connection) {
    if (!connection->SelectDatabase(database.GetString(), nullptr, &tables)) {
      AfxMessageBox(u"Wrong database name", MB_OK);
      return -1;
    }
    data.SetCatalog(database);
  }
  data.SetTable(table);
  if (connection && std::find(tables.begin(), tables.end(), table) == tables.end()) {
    AfxMessageBox(u"Wrong table name", MB_OK);
    return -1;
  }
  if (table.IsEmpty() || !data.LoadColumns()) {
    AfxMessageBox((u"Failed to retrieve fields from selected database." + data.m_strError).GetString(), MB_OK);
    return -1;
  }
  data.SetQueryFileName(ICommonConnectionWizardData::kDataQuery, table + u".sql");
  for (int i = 0; i < int(data.m_arrColumns.size()); ++i) data.IncludeColumn(i, true);
  return COdbcWizardDlgResult::IDD;
}

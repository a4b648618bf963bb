#include "wizard/connection/COdbcWizardDlgSQLSimple.h"

#include <iterator>
#include <vector>

#include "ZTDatabase/SQLServerConnect.h"
#include "import/connection/ICommonConnectionWizardData.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Page = COdbcWizardDlgSQLSimple;
constexpr DLGITEMTEMPLATE kOdbcWizardDlgSQLSimpleItems[] = {
    {EDlgItemKind::Text, -1, u"Select the database that contains the data you want:", 7, 7, 300, 10, 0},
    {EDlgItemKind::ComboBox, Page::IDC_DATABASES, u"", 7, 19, 300, 60, CBS_DROPDOWNLIST | WS_DISABLED | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Please select the appropriate table/view to import.", 7, 38, 300, 10, 0},
    {EDlgItemKind::ListView, Page::IDC_TABLES, u"", 7, 50, 300, 135,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
};
constexpr DLGTEMPLATE kOdbcWizardDlgSQLSimpleTemplate{Page::IDD, u"ODBC Wizard - Tables/Views", WS_CHILD | DS_CONTROL, 314, 192, u"MS Shell Dlg", 8,
                                kOdbcWizardDlgSQLSimpleItems, std::size(kOdbcWizardDlgSQLSimpleItems)};

const char16_t* TypeText(int type) {
  switch (type) {
    case kDataTable: return u"TABLE";
    case kDataView: return u"VIEW";
    case kDataSystemTable: return u"SYSTEM TABLE";
    default: return u"UNKNOWN";
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(COdbcWizardDlgSQLSimple, CPropertyPage)
ON_CBN_SELCHANGE(COdbcWizardDlgSQLSimple::IDC_DATABASES, OnDatabaseChange)
END_MESSAGE_MAP()

COdbcWizardDlgSQLSimple::COdbcWizardDlgSQLSimple(CConnectionWizardSheet& sheet) : CPropertyPage(kOdbcWizardDlgSQLSimpleTemplate), m_sheet(sheet) {}

CListCtrl COdbcWizardDlgSQLSimple::Tables() const { return CListCtrl(GetDlgItem(IDC_TABLES)->GetSafeHwnd()); }

BOOL COdbcWizardDlgSQLSimple::OnSetActive() {
  CWaitCursor wait;
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  CListCtrl list = Tables();
  if (list.GetColumnCount() == 0) {
    list.InsertColumn(0, u"Name");
    list.InsertColumn(1, u"Type");
  }
  list.DeleteAllItems();
  if (ISQLServerConnect* connection = data.GetServerConnection()) {
    CComboBox databases(GetDlgItem(IDC_DATABASES)->GetSafeHwnd());
    databases.ResetContent();
    std::vector<CString> names;
    connection->FillDatabaseList(&names);
    for (const CString& name : names) databases.AddString(name.GetString());
    if (!names.empty()) databases.SetCurSel(0);
    databases.EnableWindow(!names.empty());
    OnDatabaseChange();
    return CPropertyPage::OnSetActive();
  }
  GetDlgItem(IDC_DATABASES)->EnableWindow(FALSE);
  int chosen = 0;
  for (int row = 0; row < int(data.m_tables.names.size()); ++row) {
    list.InsertItem(row, data.m_tables.names[size_t(row)].GetString());
    list.SetItemText(row, 1, TypeText(data.m_tables.types[size_t(row)]));
    if (data.m_tables.names[size_t(row)] == data.m_strTable) chosen = row;
  }
  m_bHasTables = list.GetItemCount() > 0;
  if (m_bHasTables) list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  else list.InsertItem(0, u"(No databases was found)");
  for (int column = 0; column < 2; ++column) list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  UpdateButtons();
  return CPropertyPage::OnSetActive();
}

void COdbcWizardDlgSQLSimple::UpdateButtons() { m_sheet.SetButtons(m_bHasTables ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK); }

void COdbcWizardDlgSQLSimple::OnDatabaseChange() {
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  ISQLServerConnect* connection = data.GetServerConnection();
  if (!connection) return;
  CComboBox databases(GetDlgItem(IDC_DATABASES)->GetSafeHwnd());
  CString database;
  if (databases.GetCurSel() >= 0) databases.GetLBText(databases.GetCurSel(), database);
  CListCtrl list = Tables();
  list.DeleteAllItems();
  std::vector<CServerTable> tables;
  connection->SelectDatabase(database.GetString(), &tables, nullptr);
  data.SetCatalog(database);
  for (int row = 0; row < int(tables.size()); ++row) {
    list.InsertItem(row, tables[size_t(row)].name.GetString());
    list.SetItemText(row, 1, tables[size_t(row)].type.GetString());
  }
  for (int column = 0; column < 2; ++column) list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  m_bHasTables = !tables.empty();
  if (m_bHasTables) list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  UpdateButtons();
}

LRESULT COdbcWizardDlgSQLSimple::OnWizardNext() {
  CWaitCursor wait;
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  CListCtrl list = Tables();
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  const CString name = m_bHasTables && row >= 0 ? list.GetItemText(row, 0) : CString();
  if (!name.IsEmpty()) {
    data.SetTable(name);
    data.m_strTableType = list.GetItemText(row, 1);
  }
  if (name.IsEmpty() || !data.LoadColumns()) {
    AfxMessageBox((u"Failed to retrieve fields from selected database." + data.m_strError).GetString(), MB_OK);
    return -1;
  }
  data.SetQueryFileName(ICommonConnectionWizardData::kDataQuery, name + u".sql");
  return 0;
}

BOOL COdbcWizardDlgSQLSimple::OnKillActive() {
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  for (int i = 0; i < int(data.m_arrColumns.size()); ++i) data.IncludeColumn(i, true);
  return CPropertyPage::OnKillActive();
}

#include "wizard/connection/COdbcWizardDlgSQLSimple.h"

#include <iterator>

#include "import/connection/ICommonConnectionWizardData.h"
#include "wizard/connection/CConnectionWizardSheet.h"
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

COdbcWizardDlgSQLSimple::COdbcWizardDlgSQLSimple(CConnectionWizardSheet& sheet) : CPropertyPage(kOdbcWizardDlgSQLSimpleTemplate), m_sheet(sheet) {}

CListCtrl COdbcWizardDlgSQLSimple::Tables() const { return CListCtrl(GetDlgItem(IDC_TABLES)->GetSafeHwnd()); }

BOOL COdbcWizardDlgSQLSimple::OnSetActive() {
  CWaitCursor wait;
  const ICommonConnectionWizardData& data = *m_sheet.GetData();
  CListCtrl list = Tables();
  if (list.GetColumnCount() == 0) {
    list.InsertColumn(0, u"Name");
    list.InsertColumn(1, u"Type");
  }
  list.DeleteAllItems();
  int chosen = 0;
  for (int row = 0; row < int(data.m_tables.names.size()); ++row) {
    list.InsertItem(row, data.m_tables.names[size_t(row)].GetString());
    list.SetItemText(row, 1, TypeText(data.m_tables.types[size_t(row)]));
    if (data.m_tables.names[size_t(row)] == data.m_strTable) chosen = row;
  }
  const bool any = list.GetItemCount() > 0;
  if (any) list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  else list.InsertItem(0, u"(No databases was found)");
  for (int column = 0; column < 2; ++column) list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  m_sheet.SetButtons(any ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
  return CPropertyPage::OnSetActive();
}

LRESULT COdbcWizardDlgSQLSimple::OnWizardNext() {
  CWaitCursor wait;
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  CListCtrl list = Tables();
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  const CString name = row >= 0 && row < int(data.m_tables.names.size()) ? list.GetItemText(row, 0) : CString();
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

#include "wizard/connection/COdbcWizardDlgConnSimple.h"

#include <iterator>

#include "wizard/connection/CConnectionWizardSheet.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Page = COdbcWizardDlgConnSimple;
constexpr DLGITEMTEMPLATE kOdbcWizardDlgConnSimpleItems[] = {
    {EDlgItemKind::Text, -1, u"Select the ODBC Data Source:", 7, 7, 300, 10, 0},
    {EDlgItemKind::Text, -1, u"Please select the appropriate ODBC compliant data source.", 7, 20, 300, 10, 0},
    {EDlgItemKind::ListView, Page::IDC_SOURCES, u"", 7, 35, 300, 150,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
};
constexpr DLGTEMPLATE kOdbcWizardDlgConnSimpleTemplate{Page::IDD, u"ODBC Wizard - Connection", WS_CHILD | DS_CONTROL, 314, 192, u"MS Shell Dlg", 8,
                                kOdbcWizardDlgConnSimpleItems, std::size(kOdbcWizardDlgConnSimpleItems)};

}  // namespace

COdbcWizardDlgConnSimple::COdbcWizardDlgConnSimple(CConnectionWizardSheet& sheet) : CPropertyPage(kOdbcWizardDlgConnSimpleTemplate), m_sheet(sheet) {}

CListCtrl COdbcWizardDlgConnSimple::Sources() const { return CListCtrl(GetDlgItem(IDC_SOURCES)->GetSafeHwnd()); }

BOOL COdbcWizardDlgConnSimple::OnSetActive() {
  CWaitCursor wait;
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  m_sources.clear();
  if (!data.ListDataSources(m_sources)) AfxMessageBox((data.m_strError).GetString(), MB_OK | MB_ICONERROR);
  CListCtrl list = Sources();
  if (list.GetColumnCount() == 0) list.InsertColumn(0, u"ODBC Data Sources");
  list.DeleteAllItems();
  DSNData current;
  data.GetDataSource(current);
  int chosen = 0;
  for (int row = 0; row < int(m_sources.size()); ++row) {
    const DSNData& source = m_sources[size_t(row)];
    list.InsertItem(row, source.name.GetString());
    if (source.name.CompareNoCase(current.name) == 0 && source.description.CompareNoCase(current.description) == 0) chosen = row;
  }
  if (!m_sources.empty()) list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  m_sheet.SetButtons(m_sheet.HasKindPage() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void COdbcWizardDlgConnSimple::SelectChosen() {
  const int row = Sources().GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0 && row < int(m_sources.size())) m_sheet.GetData()->SelectDataSource(m_sources[size_t(row)]);
}

LRESULT COdbcWizardDlgConnSimple::OnWizardBack() {
  CWaitCursor wait;
  SelectChosen();
  return CPropertyPage::OnWizardBack();
}

LRESULT COdbcWizardDlgConnSimple::OnWizardNext() {
  CWaitCursor wait;
  SelectChosen();
  ICommonConnectionWizardData& data = *m_sheet.GetData();
  int opened = -1;
  if (!data.Connect(&opened)) return -1;
  if (data.LoadTables()) return 0;
  AfxMessageBox(u"Unable to obtain tables list from Data Source.\r\nData Source should be configured properly.\r\n"
                u"Please configure Data Source in Administrative\r\nTools or choose another Data Source.",
                MB_OK | MB_ICONERROR);
  return -1;
}

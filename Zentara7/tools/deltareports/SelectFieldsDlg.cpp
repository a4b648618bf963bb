#include "tools/deltareports/SelectFieldsDlg.h"

#include <algorithm>
#include <iterator>

#include "VLZtxx/ObjectValues.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

namespace DeltaReports {

namespace {

using FieldsDlg = CDeltaReportsSelectFieldsDlg;
constexpr DWORD kListStyle = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"Available &fields:", 7, 7, 110, 8, 0},
    {EDlgItemKind::ListView, FieldsDlg::IDC_AVAILABLE, u"", 7, 18, 110, 140, kListStyle},
    {EDlgItemKind::Button, FieldsDlg::IDC_ADD, u"&Add >", 124, 30, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, FieldsDlg::IDC_REMOVE, u"< &Remove", 124, 48, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, FieldsDlg::IDC_ADD_ALL, u"A&dd All >>", 124, 74, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, FieldsDlg::IDC_REMOVE_ALL, u"<< Remo&ve All", 124, 92, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Fields to &compare:", 191, 7, 110, 8, 0},
    {EDlgItemKind::ListView, FieldsDlg::IDC_CHOSEN, u"", 191, 18, 110, 140, kListStyle},
    {EDlgItemKind::Button, FieldsDlg::IDC_UP, u"Move &Up", 308, 30, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, FieldsDlg::IDC_DOWN, u"Move Dow&n", 308, 48, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 252, 166, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 308, 166, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{FieldsDlg::IDD, u"Compare Charts Select Fields", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                365, 187, u"MS Shell FieldsDlg", 8, kItems, std::size(kItems)};

XProject* ProjectOf(vlx::XObj* object) {
  if (auto* project = dynamic_cast<XProject*>(object)) return project;
  auto* data = dynamic_cast<XObject*>(object);
  return data ? data->GetProject() : nullptr;
}

std::vector<int> Selected(const CListCtrl& list) {
  std::vector<int> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

void SelectAll(CListCtrl& list) {
  for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDeltaReportsSelectFieldsDlg, CHelpDlg)
ON_BN_CLICKED(CDeltaReportsSelectFieldsDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CDeltaReportsSelectFieldsDlg::IDC_ADD_ALL, OnAddAll)
ON_BN_CLICKED(CDeltaReportsSelectFieldsDlg::IDC_REMOVE, OnRemove)
ON_BN_CLICKED(CDeltaReportsSelectFieldsDlg::IDC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(CDeltaReportsSelectFieldsDlg::IDC_UP, OnUp)
ON_BN_CLICKED(CDeltaReportsSelectFieldsDlg::IDC_DOWN, OnDown)
ON_NOTIFY(NM_DBLCLK, CDeltaReportsSelectFieldsDlg::IDC_AVAILABLE, OnAvailableDoubleClick)
ON_NOTIFY(NM_DBLCLK, CDeltaReportsSelectFieldsDlg::IDC_CHOSEN, OnChosenDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, CDeltaReportsSelectFieldsDlg::IDC_AVAILABLE, OnItemChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CDeltaReportsSelectFieldsDlg::IDC_CHOSEN, OnItemChanged)
END_MESSAGE_MAP()

CDeltaReportsSelectFieldsDlg::CDeltaReportsSelectFieldsDlg(vlx::XObj* project, std::vector<LONG>& fields, CWnd* parent)
    : CHelpDlg(kTemplate, parent), m_fields(fields), m_project(ProjectOf(project)) {}

CDeltaReportsSelectFieldsDlg::~CDeltaReportsSelectFieldsDlg() = default;

void CDeltaReportsSelectFieldsDlg::Append(CListCtrl& list, const CString& text, LONG id) {
  const int row = list.InsertItem(list.GetItemCount(), text.GetString());
  if (row >= 0) list.SetItemData(row, DWORD_PTR(id));
}

BOOL CDeltaReportsSelectFieldsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_available = std::make_unique<CListCtrl>(GetDlgItem(IDC_AVAILABLE)->GetSafeHwnd());
  m_chosen = std::make_unique<CDragList>(true);
  m_chosen->SubclassDlgItem(IDC_CHOSEN, this);
  m_available->InsertColumn(0, u"");
  m_chosen->InsertColumn(0, u"");
  if (m_project) {
    XPtr<XIterator> definitions;
    m_project->EnumFieldDefs(&definitions);
    for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
      auto* definition = dynamic_cast<XChFieldDef*>(item.get());
      if (!definition || definition->GetType() == eftPicture) continue;
      if (std::find(m_fields.begin(), m_fields.end(), definition->GetId()) != m_fields.end()) continue;
      CString name;
      XObjectGetName(definition, name);
      Append(*m_available, name, definition->GetId());
    }
    for (const LONG id : m_fields) {
      XPtr<XChFieldDef> definition;
      if (!m_project->GetFieldDef(id, &definition) || !definition) continue;  // deleted since: dropped
      CString name;
      XObjectGetName(definition.get(), name);
      Append(*m_chosen, name, id);
    }
  }
  UpdateButtons();
  return TRUE;
}

void CDeltaReportsSelectFieldsDlg::MoveRows(CListCtrl& from, CListCtrl& to) {
  const std::vector<int> rows = Selected(from);
  for (const int row : rows) {
    const CString text = from.GetItemText(row, 0);
    if (!text.IsEmpty()) Append(to, text, LONG(from.GetItemData(row)));
  }
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) from.DeleteItem(*row);
  UpdateButtons();
  from.Invalidate();
  to.Invalidate();
}

void CDeltaReportsSelectFieldsDlg::OnAdd() { MoveRows(*m_available, *m_chosen); }
void CDeltaReportsSelectFieldsDlg::OnRemove() { MoveRows(*m_chosen, *m_available); }

void CDeltaReportsSelectFieldsDlg::OnAddAll() {
  SelectAll(*m_available);
  OnAdd();
}

void CDeltaReportsSelectFieldsDlg::OnRemoveAll() {
  SelectAll(*m_chosen);
  OnRemove();
}

void CDeltaReportsSelectFieldsDlg::MoveRow(int from, int to) {
  CListCtrl& list = *m_chosen;
  const CString text = list.GetItemText(from, 0);
  const DWORD_PTR id = list.GetItemData(from);
  list.DeleteItem(from);
  const int row = list.InsertItem(to, text.GetString());
  list.SetItemData(row, id);
  list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CDeltaReportsSelectFieldsDlg::OnUp() {
  CListCtrl& list = *m_chosen;
  for (const int row : Selected(list)) {
    if (row == 0 || (list.GetItemState(row - 1, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    if (list.GetItemText(row, 0).IsEmpty()) continue;
    MoveRow(row, row - 1);
  }
  UpdateButtons();
}

void CDeltaReportsSelectFieldsDlg::OnDown() {
  CListCtrl& list = *m_chosen;
  const int last = list.GetItemCount() - 1;
  std::vector<int> rows = Selected(list);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row >= last || (list.GetItemState(*row + 1, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    if (list.GetItemText(*row, 0).IsEmpty()) continue;
    MoveRow(*row, *row + 1);
  }
  UpdateButtons();
}

void CDeltaReportsSelectFieldsDlg::OnAvailableDoubleClick(NMHDR*, LRESULT* result) {
  OnAdd();
  if (result) *result = 0;
}

void CDeltaReportsSelectFieldsDlg::OnChosenDoubleClick(NMHDR*, LRESULT* result) {
  OnRemove();
  if (result) *result = 0;
}

void CDeltaReportsSelectFieldsDlg::OnItemChanged(NMHDR*, LRESULT* result) {
  UpdateButtons();
  if (result) *result = 0;
}

void CDeltaReportsSelectFieldsDlg::UpdateButtons() {
  if (!m_available || !m_chosen) return;
  const bool availableSelected = m_available->GetNextItem(-1, LVNI_SELECTED) >= 0;
  const bool chosenSelected = m_chosen->GetNextItem(-1, LVNI_SELECTED) >= 0;
  const bool chosenRows = m_chosen->GetItemCount() > 0;
  GetDlgItem(IDC_ADD)->EnableWindow(availableSelected);
  GetDlgItem(IDC_ADD_ALL)->EnableWindow(m_available->GetItemCount() > 0);
  GetDlgItem(IDC_REMOVE)->EnableWindow(chosenSelected);
  GetDlgItem(IDC_REMOVE_ALL)->EnableWindow(chosenRows);
  GetDlgItem(IDOK)->EnableWindow(chosenRows);
  GetDlgItem(IDC_UP)->EnableWindow(chosenSelected);
  GetDlgItem(IDC_DOWN)->EnableWindow(chosenSelected);
  m_available->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  m_chosen->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

void CDeltaReportsSelectFieldsDlg::OnOK() {
  if (m_chosen->GetItemCount() == 0) return;
  m_fields.clear();
  for (int row = 0; row < m_chosen->GetItemCount(); ++row) m_fields.push_back(LONG(m_chosen->GetItemData(row)));
  EndDialog(IDOK);
}

}  // namespace DeltaReports

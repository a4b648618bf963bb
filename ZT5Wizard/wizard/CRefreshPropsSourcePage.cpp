#include "wizard/CRefreshPropsSourcePage.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowStyles.h"
#include "wizard/CMapChartToSrcDlg.h"
#include "wizard/CMapSrcToChartDlg.h"

namespace {

using Source = CRefreshPropsSourcePage;
constexpr DWORD kSourcePush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kSourceList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kSourceItems[] = {
    {EDlgItemKind::Text, 4181, u"&Data Source", 7, 7, 60, 8, 0},
    {EDlgItemKind::Text, 4182, u"", 70, 11, 170, 1, WS_BORDER},
    {EDlgItemKind::Edit, Source::IDC_SOURCE, u"", 7, 19, 170, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
    {EDlgItemKind::Button, Source::IDC_BROWSE, u"&Browse...", 181, 18, 60, 14, kSourcePush},
    {EDlgItemKind::Text, 4183, u"Data Filters", 7, 38, 60, 8, 0},
    {EDlgItemKind::Text, 4184, u"", 70, 42, 170, 1, WS_BORDER},
    {EDlgItemKind::Button, Source::IDC_USE_FILTER, u"&Use Data Filter", 7, 52, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, Source::IDC_FILTER_MODIFY, u"&Modify...", 181, 50, 60, 14, kSourcePush},
    {EDlgItemKind::Text, 4185, u"Import Fields From Source", 7, 70, 100, 8, 0},
    {EDlgItemKind::Text, 4186, u"", 110, 74, 130, 1, WS_BORDER},
    {EDlgItemKind::ListView, Source::IDC_FIELDS, u"", 7, 82, 170, 100, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, Source::IDC_MAPPING_MODIFY, u"&Modify...", 181, 82, 60, 14, kSourcePush},
    {EDlgItemKind::Text, 4190, u"P&osition:", 7, 190, 50, 8, 0},
    {EDlgItemKind::ComboBox, Source::IDC_POSITION, u"", 60, 188, 117, 100, kSourceList},
    {EDlgItemKind::Text, 4191, u"&Reports To:", 7, 206, 50, 8, 0},
    {EDlgItemKind::ComboBox, Source::IDC_REPORTS_TO, u"", 60, 204, 117, 100, kSourceList},
    {EDlgItemKind::Text, 4189, u"Unique &field:", 7, 222, 50, 8, 0},
    {EDlgItemKind::ComboBox, Source::IDC_UNIQUE, u"", 60, 220, 117, 100, kSourceList},
    {EDlgItemKind::Button, Source::IDC_ADVANCED, u"&Advanced...", 181, 187, 60, 14, kSourcePush},
};
constexpr DLGTEMPLATE kSourceTemplate{Source::IDD, u"Source", WS_CHILD | DS_CONTROL, 247, 240, u"MS Shell Dlg", 8, kSourceItems,
                                      std::size(kSourceItems)};

constexpr UINT IDS_IN_CHART = 4357, IDS_IN_SOURCE = 4358, IDS_UNMAPPED_UNIQUE = 4359, IDS_NO_UNIQUE_CHOSEN = 4362,
               IDS_NO_UNIQUE = 4363, IDS_SOURCE_REMOVES_FILTERING = 4352;
constexpr int kPositionPid = 1016, kReportsToPid = 1017;

CString SourceText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

void FillFieldCombo(CComboBox& combo, XProject* project, LONG selected) {
  combo.ResetContent();
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    const int item = combo.AddString(NameOf(field.get()));
    combo.SetItemData(item, DWORD_PTR(field->GetId()));
    if (field->GetId() == selected) combo.SetCurSel(item);
  }
}

void CopyComboInto(const CComboBox& source, CComboBox* target) {
  if (!target) return;
  target->ResetContent();
  for (int i = 0; i < source.GetCount(); ++i) {
    CString text;
    source.GetLBText(i, text);
    target->SetItemData(target->AddString(text.GetString()), source.GetItemData(i));
  }
  target->SetCurSel(source.GetCurSel());
}

}  // namespace

BEGIN_MESSAGE_MAP(CRefreshPropsSourcePage, ETSLayoutPropertyPage)
ON_WM_SIZE()
ON_BN_CLICKED(CRefreshPropsSourcePage::IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(CRefreshPropsSourcePage::IDC_USE_FILTER, OnUseFilter)
ON_BN_CLICKED(CRefreshPropsSourcePage::IDC_FILTER_MODIFY, OnModifyFilter)
ON_BN_CLICKED(CRefreshPropsSourcePage::IDC_ADVANCED, OnAdvanced)
ON_BN_CLICKED(CRefreshPropsSourcePage::IDC_MAPPING_MODIFY, OnModifyMapping)
ON_CBN_SELCHANGE(CRefreshPropsSourcePage::IDC_UNIQUE, OnUniqueChosen)
ON_CBN_SELCHANGE(CRefreshPropsSourcePage::IDC_POSITION, OnPositionChosen)
ON_CBN_SELCHANGE(CRefreshPropsSourcePage::IDC_REPORTS_TO, OnReportsToChosen)
ON_NOTIFY(LVN_ITEMCHANGED, CRefreshPropsSourcePage::IDC_FIELDS, OnRowChanged)
ON_MESSAGE(CRefreshPropsSourcePage::UM_WARNING, OnWarning)
ON_MESSAGE(CRefreshPropsSourcePage::UM_SIZE_COLUMNS, OnSizeColumns)
ON_MESSAGE(CRefreshPropsSourcePage::UM_MAP_ROW, OnMapRow)
END_MESSAGE_MAP()

CRefreshPropsSourcePage::CRefreshPropsSourcePage(CRefreshPropsMgr* manager)
    : ETSLayoutPropertyPage(kSourceTemplate), m_pManager(manager), m_list(std::make_unique<CListCtrl>()) {}

CRefreshPropsSourcePage::~CRefreshPropsSourcePage() = default;

XProject* CRefreshPropsSourcePage::GetProject() { return m_pManager->GetSourceProject(); }

void CRefreshPropsSourcePage::CopyPositionCombo(CComboBox* target) { CopyComboInto(CComboBox(GetDlgItem(IDC_POSITION)->GetSafeHwnd()), target); }

void CRefreshPropsSourcePage::CopyReportsToCombo(CComboBox* target) {
  CComboBox reportsTo(GetDlgItem(IDC_REPORTS_TO)->GetSafeHwnd());
  CopyComboInto(reportsTo, target);
  if (target) target->EnableWindow(reportsTo.IsWindowEnabled());
}

BOOL CRefreshPropsSourcePage::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  CLayoutKit& layout = Layout();
  for (const int line : {4182, 4184, 4186, int(IDC_SOURCE)}) layout.AddItem(line, 0, 0, 1, 0);
  for (const int right : {int(IDC_BROWSE), int(IDC_FILTER_MODIFY), int(IDC_MAPPING_MODIFY)}) layout.AddItem(right, 1, 0, 1, 0);
  layout.AddItem(IDC_FIELDS, 0, 0, 1, 1);
  for (const int below : {4190, 4191, 4189}) layout.AddItem(below, 0, 1, 0, 1);
  for (const int below : {int(IDC_POSITION), int(IDC_REPORTS_TO), int(IDC_UNIQUE)}) layout.AddItem(below, 0, 1, 1, 1);
  layout.AddItem(IDC_ADVANCED, 1, 1, 1, 1);
  m_list->SubclassDlgItem(IDC_FIELDS, this);
  m_list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_list->InsertColumn(0, SourceText(IDS_IN_CHART).GetString());
  m_list->InsertColumn(1, SourceText(IDS_IN_SOURCE).GetString());
  GetDlgItem(IDC_MAPPING_MODIFY)->EnableWindow(FALSE);
  if (m_pManager->ReimportShort(nullptr)) {
    Fill();
  } else {
    for (const int id : kSourceControls) GetDlgItem(id)->EnableWindow(FALSE);
    SetFlag(kNoSource, true);
  }
  return TRUE;
}

void CRefreshPropsSourcePage::SetFlag(DWORD flag, bool on) {
  m_flags = on ? m_flags | flag : m_flags & ~flag;
  UpdateOk();
}

void CRefreshPropsSourcePage::UpdateOk() {
  auto* sheet = dynamic_cast<CPropertySheet*>(GetParent());
  if (CWnd* ok = sheet ? sheet->GetDlgItem(IDOK) : nullptr) ok->EnableWindow(m_flags == 0);
}

void CRefreshPropsSourcePage::Fill() {
  for (const int id : kSourceControls) GetDlgItem(id)->EnableWindow(TRUE);
  CButton useFilter(GetDlgItem(IDC_USE_FILTER)->GetSafeHwnd());
  if (m_pManager->IsDisableModifyDataFilter()) {
    useFilter.EnableWindow(FALSE);
    GetDlgItem(IDC_FILTER_MODIFY)->EnableWindow(FALSE);
  } else {
    useFilter.SetCheck(m_pManager->IsUseDataFilter() ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_FILTER_MODIFY)->EnableWindow(m_pManager->IsUseDataFilter());
  }
  FillFields();
  FillUnique();
  FillHierarchyCombos();
  PostMessage(UM_SIZE_COLUMNS);
  GetDlgItem(IDC_SOURCE)->SetWindowText(m_pManager->GetCustomImport().GetSourceName());
}

void CRefreshPropsSourcePage::FillFields() {
  m_filling = true;
  m_list->DeleteAllItems();
  m_rows.clear();
  XProject* source = m_pManager->GetSourceProject();
  const IDMAP& map = *m_pManager->GetIdMap();
  std::vector<LONG> used;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pManager->GetChartProject())) {
    if (!IsFieldRefreshable(field.get())) continue;
    const int row = m_list->InsertItem(m_list->GetItemCount(), NameOf(field.get()).GetString());
    m_rows.push_back({field->GetId(), false});
    const auto entry = map.entries.find(field->GetId());
    if (entry == map.entries.end()) continue;
    used.push_back(entry->second.first);
    if (const XPtr<XChFieldDef> fed = FieldOf(source, entry->second.first)) {
      m_list->SetCheck(row, entry->second.second);
      m_list->SetItemText(row, 1, NameOf(fed.get()).GetString());
    }
  }
  for (const XPtr<XChFieldDef>& field : ProjectFields(source)) {
    if (!IsFieldRefreshable(field.get()) || std::find(used.begin(), used.end(), field->GetId()) != used.end()) continue;
    const int row = m_list->InsertItem(m_list->GetItemCount(), u"");
    m_list->SetItemText(row, 1, NameOf(field.get()).GetString());
    m_rows.push_back({field->GetId(), true});
  }
  m_filling = false;
}

void CRefreshPropsSourcePage::FillUnique() {
  CComboBox unique(GetDlgItem(IDC_UNIQUE)->GetSafeHwnd());
  unique.ResetContent();
  std::vector<LONG> ids;
  m_pManager->GetProperUniqueFields(ids);
  for (const LONG id : ids) {
    const int item = unique.AddString(NameOf(FieldOf(m_pManager->GetChartProject(), id).get()));
    unique.SetItemData(item, DWORD_PTR(id));
    if (id == m_pManager->GetRefreshFieldId()) unique.SetCurSel(item);
  }
  if (ids.empty()) {
    PostMessage(UM_WARNING, IDS_NO_UNIQUE);
    unique.EnableWindow(FALSE);
    SetFlag(kNoUniqueField, true);
  } else if (unique.GetCurSel() == CB_ERR) {
    SetFlag(kNoUniqueField, true);
    PostMessage(UM_WARNING, IDS_NO_UNIQUE_CHOSEN);
  }
}

void CRefreshPropsSourcePage::FillHierarchyCombos() {
  CImportManager* import = m_pManager->GetCustomImport().GetImportManager();
  XProject* source = m_pManager->GetSourceProject();
  for (const auto& [id, pid] : {std::pair{int(IDC_POSITION), kPositionPid}, std::pair{int(IDC_REPORTS_TO), kReportsToPid}}) {
    CComboBox combo(GetDlgItem(id)->GetSafeHwnd());
    combo.ResetContent();
    if (!source || !import) continue;
    combo.EnableWindow(TRUE);
    FillFieldCombo(combo, source, import->GetParamLong(pid, -1));
  }
}

LRESULT CRefreshPropsSourcePage::OnWarning(WPARAM stringId, LPARAM) {
  const CString text = SourceText(UINT(stringId));
  if (!text.IsEmpty()) AfxMessageBox(text.GetString(), MB_OK | MB_ICONWARNING);
  return 0;
}

LRESULT CRefreshPropsSourcePage::OnSizeColumns(WPARAM, LPARAM) {
  CRect client;
  m_list->GetClientRect(&client);
  for (const int column : {0, 1}) m_list->SetColumnWidth(column, client.Width() / 2);
  return 0;
}

void CRefreshPropsSourcePage::OnSize(UINT kind, int cx, int cy) {
  ETSLayoutPropertyPage::OnSize(kind, cx, cy);
  if (m_list->GetSafeHwnd()) OnSizeColumns(0, 0);
}

void CRefreshPropsSourcePage::OnBrowse() {
  CString path = GetDlgItem(IDC_SOURCE)->GetWindowText();
  if (!m_pManager->SelectNewSource(path) || path.IsEmpty()) return;
  CWaitCursor wait;
  if (!m_pManager->ReimportShort(path.GetString())) return;
  Fill();
  SetFlag(kNoSource, false);
}

void CRefreshPropsSourcePage::OnUseFilter() {
  GetDlgItem(IDC_FILTER_MODIFY)->EnableWindow(CButton(GetDlgItem(IDC_USE_FILTER)->GetSafeHwnd()).GetCheck() == BST_CHECKED);
}

void CRefreshPropsSourcePage::OnModifyFilter() { m_pManager->ModifyDataFilter(); }

LONG CRefreshPropsSourcePage::SelectedId(int comboId) const {
  CComboBox combo(GetDlgItem(comboId)->GetSafeHwnd());
  const int chosen = combo.GetCurSel();
  return chosen == CB_ERR ? -1 : LONG(combo.GetItemData(chosen));
}

void CRefreshPropsSourcePage::OnUniqueChosen() { SetFlag(kNoUniqueField, SelectedId(IDC_UNIQUE) == -1); }

bool CRefreshPropsSourcePage::ConfirmFilterLoss() {
  const CCustomImport& replay = m_pManager->GetCustomImport();
  if (!replay.HasDataFilter() && !replay.HasMapperChanges()) return true;
  return AfxMessageBox(SourceText(IDS_SOURCE_REMOVES_FILTERING).GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CRefreshPropsSourcePage::HierarchyFieldChosen(int comboId, int pid) {
  CImportManager* import = m_pManager->GetCustomImport().GetImportManager();
  if (!import) return;
  if (!ConfirmFilterLoss()) {
    CComboBox combo(GetDlgItem(comboId)->GetSafeHwnd());
    FillFieldCombo(combo, m_pManager->GetSourceProject(), import->GetParamLong(pid, -1));
    return;
  }
  const LONG chosen = SelectedId(comboId);
  if (chosen == -1) return;
  m_pManager->SetNeedBuildTree();
  m_pManager->GetCustomImport().ClearDataFilter();
  import->PutParamLong(pid, chosen, -1);
}

void CRefreshPropsSourcePage::OnPositionChosen() { HierarchyFieldChosen(IDC_POSITION, kPositionPid); }

void CRefreshPropsSourcePage::OnReportsToChosen() { HierarchyFieldChosen(IDC_REPORTS_TO, kReportsToPid); }

void CRefreshPropsSourcePage::OnAdvanced() {
  CImportManager* import = m_pManager->GetCustomImport().GetImportManager();
  if (!import || !m_pManager->BuildTree()) return;
  CDMAdvancedOptions dialog(this, import->getAdvancedOptionsInfo(), this);
  if (dialog.DoModal() != IDOK || dialog.GetSettings() == import->getAdvancedOptionsInfo() || !ConfirmFilterLoss()) return;
  CAdvancedOptionsInfo& stored = import->getAdvancedOptionsInfo();
  const CAdvancedOptionsInfo& chosen = dialog.GetSettings();
  stored = chosen;
  stored.m_criterion = chosen.m_criterion ? chosen.m_criterion->Copy() : nullptr;
  // m_reserved holds the primary Position and Reports To fields.
  for (const auto& [id, pid, field] : {std::tuple{int(IDC_POSITION), kPositionPid, chosen.m_reserved[0]},
                                       std::tuple{int(IDC_REPORTS_TO), kReportsToPid, chosen.m_reserved[1]}}) {
    CComboBox combo(GetDlgItem(id)->GetSafeHwnd());
    for (int i = 0; i < combo.GetCount(); ++i)
      if (LONG(combo.GetItemData(i)) == field) combo.SetCurSel(i);
    import->PutParamLong(pid, field, -1);
  }
  m_pManager->SetNeedBuildTree();
  m_pManager->GetCustomImport().ClearDataFilter();
  import->SaveAdvancedOptionsInfo();
}

void CRefreshPropsSourcePage::OnRowChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  const int row = change->iItem;
  if (row < 0 || row >= int(m_rows.size())) return;
  if ((change->uNewState & LVIS_SELECTED) != (change->uOldState & LVIS_SELECTED))
    GetDlgItem(IDC_MAPPING_MODIFY)->EnableWindow(m_list->GetNextItem(-1, LVNI_SELECTED) != -1);
  const UINT stateBits = LVIS_STATEIMAGEMASK;
  if (m_filling || (change->uNewState & stateBits) == (change->uOldState & stateBits)) return;
  const bool checked = (change->uNewState & stateBits) == INDEXTOSTATEIMAGEMASK(2);
  IDMAP& map = *m_pManager->GetIdMap();
  const auto entry = m_rows[row].sourceOnly ? map.entries.end() : map.entries.find(m_rows[row].fieldId);
  if (entry != map.entries.end()) {
    entry->second.second = checked;
  } else if (checked) {
    // A row without a source is mapped before it can be ticked.
    m_filling = true;
    m_list->SetCheck(row, FALSE);
    m_filling = false;
    PostMessage(UM_MAP_ROW, WPARAM(row));
  }
}

void CRefreshPropsSourcePage::OnModifyMapping() {
  const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
  if (row != -1) OnMapRow(WPARAM(row), 0);
}

LRESULT CRefreshPropsSourcePage::OnMapRow(WPARAM row, LPARAM) {
  if (!m_pManager->GetSourceProject() || int(row) >= int(m_rows.size())) return 0;
  m_filling = true;
  if (m_rows[row].sourceOnly) MapSourceRow(int(row));
  else MapChartRow(int(row));
  m_filling = false;
  return 0;
}

int CRefreshPropsSourcePage::RowOfChartField(LONG chartFieldId) const {
  for (size_t row = 0; row < m_rows.size(); ++row)
    if (!m_rows[row].sourceOnly && m_rows[row].fieldId == chartFieldId) return int(row);
  return -1;
}

void CRefreshPropsSourcePage::ShowMapping(int row, LONG sourceFieldId, bool checked) {
  const XPtr<XChFieldDef> fed = FieldOf(m_pManager->GetSourceProject(), sourceFieldId);
  m_list->SetItemText(row, 1, fed ? NameOf(fed.get()).GetString() : u"");
  m_list->SetCheck(row, checked);
}

void CRefreshPropsSourcePage::MapChartRow(int row) {
  IDMAP& map = *m_pManager->GetIdMap();
  const LONG chartField = m_rows[row].fieldId;
  const auto entry = map.entries.find(chartField);
  CMapChartToSrcDlg dialog(m_pManager->GetChartProject(), m_pManager->GetSourceProject(), entry == map.entries.end() ? -1 : entry->second.first,
                           chartField, this);
  if (dialog.DoModal() != IDOK) return;
  const LONG sourceField = dialog.GetSourceFieldId();
  if (sourceField == -1) {
    map.entries.erase(chartField);
    ShowMapping(row, -1, false);
    return;
  }
  // A source field feeds one chart field: whoever had it loses it.
  for (auto other = map.entries.begin(); other != map.entries.end();) {
    if (other->first != chartField && other->second.first == sourceField) {
      if (const int shown = RowOfChartField(other->first); shown != -1) ShowMapping(shown, -1, false);
      other = map.entries.erase(other);
    } else {
      ++other;
    }
  }
  map.entries[chartField] = {sourceField, true};
  ShowMapping(row, sourceField, true);
  for (size_t alone = 0; alone < m_rows.size(); ++alone)
    if (m_rows[alone].sourceOnly && m_rows[alone].fieldId == sourceField) {
      m_list->DeleteItem(int(alone));
      m_rows.erase(m_rows.begin() + long(alone));
      break;
    }
}

void CRefreshPropsSourcePage::MapSourceRow(int row) {
  const LONG sourceField = m_rows[row].fieldId;
  CMapSrcToChartDlg dialog(m_pManager->GetChartProject(), m_pManager->GetSourceProject(), sourceField, this);
  if (dialog.DoModal() != IDOK || dialog.GetChartFieldId() == -1) return;
  const LONG chartField = dialog.GetChartFieldId();
  m_pManager->GetIdMap()->entries[chartField] = {sourceField, true};
  if (dialog.IsCreated()) {
    m_rows[row] = {chartField, false};
    m_list->SetItemText(row, 0, NameOf(FieldOf(m_pManager->GetChartProject(), chartField).get()).GetString());
    m_list->SetCheck(row, TRUE);
    return;
  }
  if (const int shown = RowOfChartField(chartField); shown != -1) {
    ShowMapping(shown, sourceField, true);
    m_list->SetItemState(shown, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  m_list->DeleteItem(row);
  m_rows.erase(m_rows.begin() + row);
}

BOOL CRefreshPropsSourcePage::OnKillActive() {
  const LONG unique = SelectedId(IDC_UNIQUE);
  if (!m_pManager->GetSourceProject() || unique == -1) return FALSE;
  if (m_pManager->GetIdMap()->entries.count(unique) == 0) {
    AfxMessageBox(SourceText(IDS_UNMAPPED_UNIQUE).GetString(), MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  m_pManager->SetUseDataFilter(CButton(GetDlgItem(IDC_USE_FILTER)->GetSafeHwnd()).GetCheck() == BST_CHECKED);
  m_pManager->SetRefreshFieldId(unique);
  return ETSLayoutPropertyPage::OnKillActive();
}

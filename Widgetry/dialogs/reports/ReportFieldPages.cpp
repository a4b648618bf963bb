#include "dialogs/reports/ReportFieldPages.h"

#include <algorithm>
#include <iterator>

#include "dialogs/WidgetryStrings.h"
#include "dialogs/items/ItemStrings.h"
#include "dialogs/reports/ReportFields.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"

namespace {

constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kPlainList = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

using F = CSelectFieldsPage;
constexpr DLGITEMTEMPLATE kFieldItems[] = {
    {EDlgItemKind::Text, F::IDC_INTRO, u"Select the fields to be included in the report.", 7, 7, 280, 8, 0},
    {EDlgItemKind::Text, F::IDC_NAME_LABEL, u"&Report name:", 7, 24, 55, 8, 0},
    {EDlgItemKind::Edit, F::IDC_NAME, u"", 64, 22, 180, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, F::IDC_AVAILABLE_LABEL, u"A&vailable Fields:", 7, 42, 100, 8, 0},
    {EDlgItemKind::ListView, F::IDC_AVAILABLE, u"", 7, 53, 112, 128, kPlainList},
    {EDlgItemKind::Button, F::IDC_ADD, u"&Add >>", 124, 60, 56, 14, kPush},
    {EDlgItemKind::Button, F::IDC_REMOVE, u"<< &Remove", 124, 78, 56, 14, kPush},
    {EDlgItemKind::Button, F::IDC_ADD_ALL, u"Add A&ll >>", 124, 149, 56, 14, kPush},
    {EDlgItemKind::Button, F::IDC_REMOVE_ALL, u"<< Re&move All", 124, 167, 56, 14, kPush},
    {EDlgItemKind::Text, F::IDC_SELECTED_LABEL, u"&Selected Fields:", 185, 42, 100, 8, 0},
    {EDlgItemKind::ListView, F::IDC_SELECTED, u"", 185, 53, 112, 128,
     LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP},
};
constexpr DLGTEMPLATE kFieldTemplate{F::IDD, u"Select Fields", kReportPageStyle, 304, 188, u"MS Shell Dlg", 8,
                                     kFieldItems, std::size(kFieldItems)};

using S = CSortingPage;
constexpr DLGITEMTEMPLATE kSortItems[] = {
    {EDlgItemKind::Text, S::IDC_INTRO,
     u"Select the sort order.  Fields not included in the report are available for sorting and are shown in gray.", 7, 7,
     290, 18, 0},
    {EDlgItemKind::Text, S::IDC_AVAILABLE_LABEL, u"A&vailable Fields:", 7, 30, 100, 8, 0},
    {EDlgItemKind::ListView, S::IDC_AVAILABLE, u"", 7, 41, 112, 140, kPlainList},
    {EDlgItemKind::Button, S::IDC_ADD, u"&Add >>", 124, 50, 56, 14, kPush},
    {EDlgItemKind::Button, S::IDC_REMOVE, u"<< &Remove", 124, 68, 56, 14, kPush},
    {EDlgItemKind::Text, S::IDC_SORT_LABEL, u"&Sort by fields:", 185, 30, 100, 8, 0},
    {EDlgItemKind::ListView, S::IDC_SORT, u"", 185, 41, 112, 140, kPlainList},
    {EDlgItemKind::Button, S::IDC_ORDER, u"Sort order:", 122, 130, 60, 40, BS_GROUPBOX},
    {EDlgItemKind::Button, S::IDC_ASCENDING, u"&Ascending", 127, 142, 52, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, S::IDC_DESCENDING, u"&Descending", 127, 155, 52, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSortTemplate{S::IDD, u"Sorting", kReportPageStyle, 304, 188, u"MS Shell Dlg", 8, kSortItems,
                                    std::size(kSortItems)};

using G = CGroupingPage;
constexpr DLGITEMTEMPLATE kGroupItems[] = {
    {EDlgItemKind::Text, G::IDC_INTRO, u"", 7, 7, 290, 18, 0},
    {EDlgItemKind::TreeView, G::IDC_TREE, u"", 7, 30, 210, 151, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                                                    TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, G::IDC_ADD, u"&Add Group", 224, 30, 73, 14, kPush},
    {EDlgItemKind::Button, G::IDC_REMOVE, u"&Remove Group", 224, 48, 73, 14, kPush},
    {EDlgItemKind::Button, G::IDC_UP, u"Move &Up", 224, 72, 73, 14, kPush},
    {EDlgItemKind::Button, G::IDC_DOWN, u"Move &Down", 224, 90, 73, 14, kPush},
    {EDlgItemKind::Button, G::IDC_COUNT, u"Include Count:", 224, 127, 73, 54, BS_GROUPBOX},
    {EDlgItemKind::Button, G::IDC_COUNT_NO, u"N&o", 230, 139, 64, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, G::IDC_COUNT_BEFORE, u"&Before Grouping", 230, 152, 64, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, G::IDC_COUNT_AFTER, u"A&fter Grouping", 230, 165, 64, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kGroupTemplate{G::IDD, u"Grouping", kReportPageStyle, 304, 188, u"MS Shell Dlg", 8, kGroupItems,
                                     std::size(kGroupItems)};

const WCHAR* const kRelationshipColumn = u"<Relationship>";

COLORREF GreyUnless(bool selected) { return selected ? CListCtrl::CLR_DEFAULT : GetSysColor(COLOR_GRAYTEXT); }

const NMHDR* NoticeOf(LPARAM lParam) { return reinterpret_cast<const NMHDR*>(lParam); }

}  // namespace

void CXDragList::EndDrag(int to, int from) {
  CDragList::EndDrag(to, from);
  if (m_owner && to != from) m_owner->OnItemsDragged();
}

// ---- Select Fields

CSelectFieldsPage::CSelectFieldsPage(CReportWrap& report, XProject* project) : CReportPage(kFieldTemplate, report, project) {}

bool CSelectFieldsPage::InitPage() {
  m_available.SubclassDlgItem(IDC_AVAILABLE, this);
  m_available.SetExtendedStyle(m_available.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_available.InsertColumn(0, u"");
  m_selected.SubclassDlgItem(IDC_SELECTED, this);
  m_selected.SetExtendedStyle(m_selected.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_selected.InsertColumn(0, u"Label");
  m_selected.InsertColumn(1, u"Field Name");
  Layout().AddItem(IDC_AVAILABLE, 0, 0, 0.5, 1);
  Layout().AddItem(IDC_SELECTED, 0.5, 0, 1, 1);
  Layout().AddItem(IDC_SELECTED_LABEL, 0.5, 0, 0.5, 0);
  for (int id : {IDC_ADD, IDC_REMOVE}) Layout().AddItem(id, 0.5, 0, 0.5, 0);
  for (int id : {IDC_ADD_ALL, IDC_REMOVE_ALL}) Layout().AddItem(id, 0.5, 1, 0.5, 1);
  if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetFocus();
  return true;
}

CString CSelectFieldsPage::GetTooltipText(UINT id) {
  switch (id) {
    case IDC_ADD: return WidgetryString(IDS_TIP_ADD);
    case IDC_REMOVE: return WidgetryString(IDS_TIP_REMOVE);
    case IDC_ADD_ALL: return WidgetryString(IDS_TIP_ADD_ALL);
    case IDC_REMOVE_ALL: return WidgetryString(IDS_TIP_REMOVE_ALL);
    default: return CReportPage::GetTooltipText(id);
  }
}

BOOL CSelectFieldsPage::OnSetActive() {
  Remember();
  Refill();
  if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetWindowText(m_report.name);
  return CReportPage::OnSetActive();
}

void CSelectFieldsPage::Remember() {
  for (const CRepSelWrap& column : m_report.columns) m_memory[column.field.get()] = column;
}

void CSelectFieldsPage::Refill() {
  const bool hasRelationship = std::any_of(m_report.columns.begin(), m_report.columns.end(),
                                           [](const CRepSelWrap& column) { return !column.field; });
  RefillKeepingSelection(m_available, [&] {
    for (const XPtr<XChFieldDef>& field : OfferedFields(m_project))
      if (!m_report.IsSelected(field.get())) {
        const int row = m_available.InsertItem(m_available.GetItemCount(), FieldLabel(field.get()).GetString());
        m_available.SetItemData(row, DWORD_PTR(field.get()));
      }
    if (!hasRelationship) m_available.InsertItem(m_available.GetItemCount(), FieldLabel(nullptr).GetString());
  });
  RefillKeepingSelection(m_selected, [&] {
    for (const CRepSelWrap& column : m_report.columns) {
      const int row = m_selected.InsertItem(m_selected.GetItemCount(), column.title.GetString());
      m_selected.SetItemText(row, 1, column.field ? FieldLabel(column.field.get()).GetString() : kRelationshipColumn);
      m_selected.SetItemData(row, DWORD_PTR(column.field.get()));
    }
  });
  m_selected.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  EnableItem(this, IDC_ADD_ALL, m_available.GetItemCount() > 0);
  EnableItem(this, IDC_ADD, m_available.GetNextItem(-1, LVNI_SELECTED) >= 0);
  EnableItem(this, IDC_REMOVE_ALL, m_selected.GetItemCount() > 0);
  EnableItem(this, IDC_REMOVE, m_selected.GetNextItem(-1, LVNI_SELECTED) >= 0);
  if (CReportWizard* wizard = Wizard()) wizard->UpdateFinish();
}

void CSelectFieldsPage::Add(const std::vector<XChFieldDef*>& fields) {
  for (XChFieldDef* field : fields) {
    const auto remembered = m_memory.find(field);
    if (field && remembered != m_memory.end()) {
      m_report.columns.push_back(remembered->second);
      continue;
    }
    CRepSelWrap column;
    column.field = field;
    column.title = FieldLabel(field);
    column.font = m_report.columnsFont;
    m_report.columns.push_back(column);
    m_memory[field] = column;
  }
  Refill();
}

void CSelectFieldsPage::OnAdd() { Add(SelectedFields(m_available)); }

void CSelectFieldsPage::OnAddAll() {
  std::vector<XChFieldDef*> all;
  for (int row = 0; row < m_available.GetItemCount(); ++row)
    all.push_back(reinterpret_cast<XChFieldDef*>(m_available.GetItemData(row)));
  Add(all);
}

void CSelectFieldsPage::OnRemove() {
  for (XChFieldDef* field : SelectedFields(m_selected)) {
    auto& columns = m_report.columns;
    const auto found = std::find_if(columns.begin(), columns.end(), [field](const CRepSelWrap& c) { return c.field.get() == field; });
    if (found == columns.end()) continue;
    m_memory[field] = *found;
    columns.erase(found);
  }
  Refill();
}

void CSelectFieldsPage::OnRemoveAll() {
  Remember();
  m_report.columns.clear();
  Refill();
}

bool CSelectFieldsPage::EndLabelEdit(int row, const WCHAR* text) {
  if (!text || row < 0 || row >= int(m_report.columns.size())) return false;
  CRepSelWrap& column = m_report.columns[size_t(row)];
  if (*text) {
    column.title = text;
    return true;
  }
  // An empty label gives a field column its field's name back.
  column.title = column.field ? FieldLabel(column.field.get()) : CString();
  m_selected.SetItemText(row, 0, column.title.GetString());
  return false;
}

void CSelectFieldsPage::OnItemsDragged() {
  std::vector<CRepSelWrap> ordered;
  for (int row = 0; row < m_selected.GetItemCount(); ++row) {
    auto* field = reinterpret_cast<XChFieldDef*>(m_selected.GetItemData(row));
    for (const CRepSelWrap& column : m_report.columns)
      if (column.field.get() == field) ordered.push_back(column);
  }
  if (ordered.size() == m_report.columns.size()) m_report.columns = ordered;
}

bool CSelectFieldsPage::SaveToReport() {
  if (CWnd* name = GetDlgItem(IDC_NAME)) m_report.name = name->GetWindowText();
  return true;
}

BOOL CSelectFieldsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ADD: return (OnAdd(), TRUE);
      case IDC_REMOVE: return (OnRemove(), TRUE);
      case IDC_ADD_ALL: return (OnAddAll(), TRUE);
      case IDC_REMOVE_ALL: return (OnRemoveAll(), TRUE);
      default: break;
    }
  }
  return CReportPage::OnCommand(wParam, lParam);
}

BOOL CSelectFieldsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* notice = NoticeOf(lParam);
  if (notice->idFrom == IDC_AVAILABLE && notice->code == NM_DBLCLK) return (OnAdd(), TRUE);
  if (notice->idFrom == IDC_SELECTED && notice->code == LVN_ENDLABELEDIT) {
    const auto* edit = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    *result = EndLabelEdit(m_selected.GetNextItem(-1, LVNI_SELECTED), edit->item.pszText);
    return TRUE;
  }
  if (notice->code == LVN_ITEMCHANGED && (notice->idFrom == IDC_AVAILABLE || notice->idFrom == IDC_SELECTED)) {
    EnableItem(this, IDC_ADD, m_available.GetNextItem(-1, LVNI_SELECTED) >= 0);
    EnableItem(this, IDC_REMOVE, m_selected.GetNextItem(-1, LVNI_SELECTED) >= 0);
  }
  return CReportPage::OnNotify(wParam, lParam, result);
}

// ---- Sorting

CSortingPage::CSortingPage(CReportWrap& report, XProject* project) : CReportPage(kSortTemplate, report, project) {}

bool CSortingPage::InitPage() {
  const auto greyed = [this](CListCtrl& list) {
    list.InsertColumn(0, u"");
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list.SetRowTextColour([this, &list](int row) {
      return GreyUnless(m_report.IsSelected(reinterpret_cast<XChFieldDef*>(list.GetItemData(row))));
    });
  };
  m_available.SubclassDlgItem(IDC_AVAILABLE, this);
  greyed(m_available);
  m_keys.SubclassDlgItem(IDC_SORT, this);
  greyed(m_keys);
  if (m_directions.Create(IDB_DIRECTIONS, kPictureWidth, 0, kWhiteGround)) m_keys.SetImageList(&m_directions, LVSIL_SMALL);
  Layout().AddItem(IDC_AVAILABLE, 0, 0, 0.5, 1);
  Layout().AddItem(IDC_SORT, 0.5, 0, 1, 1);
  Layout().AddItem(IDC_SORT_LABEL, 0.5, 0, 0.5, 0);
  for (int id : {IDC_ADD, IDC_REMOVE}) Layout().AddItem(id, 0.5, 0, 0.5, 0);
  for (int id : {IDC_ORDER, IDC_ASCENDING, IDC_DESCENDING}) Layout().AddItem(id, 0.5, 1, 0.5, 1);
  return true;
}

CString CSortingPage::GetTooltipText(UINT id) {
  if (id == IDC_ADD) return WidgetryString(IDS_TIP_ADD);
  if (id == IDC_REMOVE) return WidgetryString(IDS_TIP_REMOVE);
  return CReportPage::GetTooltipText(id);
}

BOOL CSortingPage::OnSetActive() {
  Remember();
  Refill();
  return CReportPage::OnSetActive();
}

void CSortingPage::Remember() {
  for (const CRepSortWrap& key : m_report.sorts) m_memory[key.field.get()] = key;
}

void CSortingPage::Refill() {
  const auto isKey = [this](XChFieldDef* field) {
    return std::any_of(m_report.sorts.begin(), m_report.sorts.end(), [field](const CRepSortWrap& key) { return key.field.get() == field; });
  };
  RefillKeepingSelection(m_available, [&] {
    for (const XPtr<XChFieldDef>& field : OfferedFields(m_project))
      if (!isKey(field.get())) {
        const int row = m_available.InsertItem(m_available.GetItemCount(), FieldLabel(field.get()).GetString());
        m_available.SetItemData(row, DWORD_PTR(field.get()));
      }
    if (!isKey(nullptr)) m_available.InsertItem(m_available.GetItemCount(), FieldLabel(nullptr).GetString());
  });
  RefillKeepingSelection(m_keys, [&] {
    for (const CRepSortWrap& key : m_report.sorts) {
      const int row = m_keys.InsertItem(m_keys.GetItemCount(), FieldLabel(key.field.get()).GetString(), key.flag ? 1 : 0);
      m_keys.SetItemData(row, DWORD_PTR(key.field.get()));
    }
  });
  EnableItem(this, IDC_ADD, m_available.GetNextItem(-1, LVNI_SELECTED) >= 0);
  EnableItem(this, IDC_REMOVE, m_keys.GetNextItem(-1, LVNI_SELECTED) >= 0);
  UpdateDirections();
}

std::vector<int> CSortingPage::SelectedKeys() const {
  std::vector<int> rows;
  for (int row = m_keys.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_keys.GetNextItem(row, LVNI_SELECTED))
    if (row < int(m_report.sorts.size())) rows.push_back(row);
  return rows;
}

void CSortingPage::UpdateDirections() {
  const std::vector<int> rows = SelectedKeys();
  const auto all = [&](BYTE descending) {
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](int row) { return m_report.sorts[size_t(row)].flag == descending; });
  };
  for (int id : {IDC_ASCENDING, IDC_DESCENDING}) EnableItem(this, id, !rows.empty());
  CheckItem(this, IDC_ASCENDING, all(0));
  CheckItem(this, IDC_DESCENDING, all(1));
}

void CSortingPage::OnAdd() {
  for (XChFieldDef* field : SelectedFields(m_available)) {
    const auto remembered = m_memory.find(field);
    CRepSortWrap key;
    if (remembered != m_memory.end()) key = remembered->second;
    else {
      key.field = field;
      m_memory[field] = key;
    }
    m_report.sorts.push_back(key);
  }
  Refill();
}

void CSortingPage::OnRemove() {
  std::vector<int> rows = SelectedKeys();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    const CRepSortWrap& key = m_report.sorts[size_t(*row)];
    m_memory[key.field.get()] = key;
    m_report.sorts.erase(m_report.sorts.begin() + *row);
  }
  Refill();
}

void CSortingPage::SetDirection(bool descending) {
  for (int row : SelectedKeys()) {
    m_report.sorts[size_t(row)].flag = descending ? 1 : 0;
    m_keys.SetItemImage(row, descending ? 1 : 0);
  }
  UpdateDirections();
}

void CSortingPage::OnItemsDragged() {
  std::vector<CRepSortWrap> ordered;
  for (int row = 0; row < m_keys.GetItemCount(); ++row) {
    auto* field = reinterpret_cast<XChFieldDef*>(m_keys.GetItemData(row));
    for (const CRepSortWrap& key : m_report.sorts)
      if (key.field.get() == field) ordered.push_back(key);
  }
  if (ordered.size() == m_report.sorts.size()) m_report.sorts = ordered;
}

BOOL CSortingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ADD: return (OnAdd(), TRUE);
      case IDC_REMOVE: return (OnRemove(), TRUE);
      case IDC_ASCENDING: return (SetDirection(false), TRUE);
      case IDC_DESCENDING: return (SetDirection(true), TRUE);
      default: break;
    }
  }
  return CReportPage::OnCommand(wParam, lParam);
}

BOOL CSortingPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* notice = NoticeOf(lParam);
  if (notice->code == NM_DBLCLK && notice->idFrom == IDC_AVAILABLE) return (OnAdd(), TRUE);
  if (notice->code == NM_DBLCLK && notice->idFrom == IDC_SORT) return (OnRemove(), TRUE);
  if (notice->code == LVN_ITEMCHANGED && (notice->idFrom == IDC_AVAILABLE || notice->idFrom == IDC_SORT)) {
    EnableItem(this, IDC_ADD, m_available.GetNextItem(-1, LVNI_SELECTED) >= 0);
    EnableItem(this, IDC_REMOVE, m_keys.GetNextItem(-1, LVNI_SELECTED) >= 0);
    UpdateDirections();
  }
  return CReportPage::OnNotify(wParam, lParam, result);
}

// ---- Grouping

CGroupingPage::CGroupingPage(CReportWrap& report, XProject* project) : CReportPage(kGroupTemplate, report, project) {}

bool CGroupingPage::InitPage() {
  m_tree.SubclassDlgItem(IDC_TREE, this);
  GetDlgItem(IDC_INTRO)->SetWindowText(
      u"Use groupings to better organize and add record counts to your report.  Fields not included in the report are "
      u"available for grouping and are shown in gray.");
  Layout().AddItem(IDC_INTRO, 0, 0, 1, 0);
  Layout().AddItem(IDC_TREE, 0, 0, 1, 1);
  for (int id : {IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN}) Layout().AddItem(id, 1, 0, 1, 0);
  for (int id : {IDC_COUNT, IDC_COUNT_NO, IDC_COUNT_BEFORE, IDC_COUNT_AFTER}) Layout().AddItem(id, 1, 1, 1, 1);
  return true;
}

BOOL CGroupingPage::OnSetActive() {
  Remember();
  Refill();
  return CReportPage::OnSetActive();
}

void CGroupingPage::Remember() {
  for (const XPtr<CRepGroupWrap>& group : m_report.groups) m_memory[group->field.get()] = group;
}

HTREEITEM CGroupingPage::Insert(const CString& text, HTREEITEM parent, const Entry& entry) {
  const HTREEITEM item = m_tree.InsertItem(text.GetString(), parent);
  m_entries[item] = entry;
  if (!entry.root && !m_report.IsSelected(entry.field)) m_tree.SetItemTextColor(item, GetSysColor(COLOR_GRAYTEXT));
  return item;
}

void CGroupingPage::Refill() {
  Entry selected;
  if (const auto found = m_entries.find(m_tree.GetSelectedItem()); found != m_entries.end()) selected = found->second;
  m_entries.clear();
  m_tree.DeleteAllItems();
  HTREEITEM parent = Insert(u"Report Settings", TVI_ROOT, Entry{true, m_report.detail.get(), nullptr});
  HTREEITEM reselect = selected.root ? parent : nullptr;
  const auto expand = [this](HTREEITEM item) {
    if (HTREEITEM up = m_tree.GetParentItem(item)) m_tree.Expand(up, TVE_EXPAND);
  };
  bool relationshipGrouped = false;
  for (const XPtr<CRepGroupWrap>& group : m_report.groups) {
    relationshipGrouped |= !group->field;
    parent = Insert(FieldLabel(group->field.get()), parent, Entry{false, group.get(), group->field.get()});
    expand(parent);
    if (!selected.root && (selected.group || selected.field) && selected.field == group->field.get()) reselect = parent;
  }
  const auto isGrouped = [this](XChFieldDef* field) {
    return std::any_of(m_report.groups.begin(), m_report.groups.end(),
                       [field](const XPtr<CRepGroupWrap>& group) { return group->field.get() == field; });
  };
  const auto addField = [&](XChFieldDef* field) {
    const HTREEITEM item = Insert(FieldLabel(field), parent, Entry{false, nullptr, field});
    expand(item);
    if (!selected.root && !reselect && selected.field == field && !selected.group) reselect = item;
  };
  for (const XPtr<XChFieldDef>& field : OfferedFields(m_project))
    if (!isGrouped(field.get())) addField(field.get());
  if (!relationshipGrouped) addField(nullptr);
  m_tree.Expand(m_tree.GetRootItem(), TVE_EXPAND);
  m_tree.SelectItem(reselect ? reselect : m_tree.GetRootItem());
  UpdateButtons();
}

int CGroupingPage::GroupIndex(const CRepGroupWrap* group) const {
  for (size_t i = 0; i < m_report.groups.size(); ++i)
    if (m_report.groups[i].get() == group) return int(i);
  return -1;
}

CRepGroupWrap* CGroupingPage::CurrentGroup() {
  const auto found = m_entries.find(m_tree.GetSelectedItem());
  return found == m_entries.end() ? nullptr : found->second.group;
}

void CGroupingPage::UpdateButtons() {
  CRepGroupWrap* current = CurrentGroup();
  const int index = GroupIndex(current);
  const int last = int(m_report.groups.size()) - 1;
  EnableItem(this, IDC_ADD, !current);
  EnableItem(this, IDC_REMOVE, index >= 0);
  EnableItem(this, IDC_UP, index > 0);
  EnableItem(this, IDC_DOWN, index >= 0 && index < last);
  EnableItem(this, IDC_COUNT_NO, current != nullptr);
  EnableItem(this, IDC_COUNT_AFTER, current != nullptr);
  EnableItem(this, IDC_COUNT_BEFORE, index >= 0);
  const DWORD mode = current ? current->style.includeCount : 0;
  CheckItem(this, IDC_COUNT_NO, current && mode == 0);
  CheckItem(this, IDC_COUNT_BEFORE, current && mode == 1);
  CheckItem(this, IDC_COUNT_AFTER, current && mode == 2);
}

void CGroupingPage::OnAddGroup() {
  const auto found = m_entries.find(m_tree.GetSelectedItem());
  if (found == m_entries.end() || found->second.root || found->second.group) return;
  XChFieldDef* field = found->second.field;
  XPtr<CRepGroupWrap>& remembered = m_memory[field];
  if (!remembered) {
    remembered = XPtr<CRepGroupWrap>(new CRepGroupWrap(m_project, field ? erftField : erftRelation));
    remembered->field = field;
    remembered->style.includeCount = 0;
  }
  m_report.groups.push_back(remembered);
  Refill();
  if (CReportWizard* wizard = Wizard()) wizard->UpdateFinish();
}

void CGroupingPage::OnRemoveGroup() {
  const int index = GroupIndex(CurrentGroup());
  if (index < 0) return;
  m_report.groups.erase(m_report.groups.begin() + index);
  Refill();
  if (CReportWizard* wizard = Wizard()) wizard->UpdateFinish();
}

void CGroupingPage::OnMove(int step) {
  const int index = GroupIndex(CurrentGroup()), other = index + step;
  if (index < 0 || other < 0 || other >= int(m_report.groups.size())) return;
  std::swap(m_report.groups[size_t(index)], m_report.groups[size_t(other)]);
  Refill();
}

void CGroupingPage::SetCount(DWORD mode) {
  if (CRepGroupWrap* current = CurrentGroup()) current->style.includeCount = mode;
  UpdateButtons();
}

BOOL CGroupingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ADD: return (OnAddGroup(), TRUE);
      case IDC_REMOVE: return (OnRemoveGroup(), TRUE);
      case IDC_UP: return (OnMove(-1), TRUE);
      case IDC_DOWN: return (OnMove(+1), TRUE);
      case IDC_COUNT_NO: return (SetCount(0), TRUE);
      case IDC_COUNT_BEFORE: return (SetCount(1), TRUE);
      case IDC_COUNT_AFTER: return (SetCount(2), TRUE);
      default: break;
    }
  }
  return CReportPage::OnCommand(wParam, lParam);
}

BOOL CGroupingPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* notice = NoticeOf(lParam);
  if (notice->idFrom == IDC_TREE) {
    if (notice->code == TVN_SELCHANGED) UpdateButtons();
    if (notice->code == TVN_ITEMEXPANDING) {
      // Every level stays open.
      *result = reinterpret_cast<const NMTREEVIEW*>(lParam)->action == TVE_COLLAPSE;
      return TRUE;
    }
    if (notice->code == NM_DBLCLK) {
      const auto found = m_entries.find(m_tree.GetSelectedItem());
      if (found != m_entries.end() && !found->second.root) found->second.group ? OnRemoveGroup() : OnAddGroup();
      return TRUE;
    }
  }
  return CReportPage::OnNotify(wParam, lParam, result);
}

#include "wizard/CDMFilterData.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "ZT5Wizard/CImportManager.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/hierarchy/ChartWalk.h"
#include "import/hierarchy/IModificationInterface.h"
#include "import/hierarchy/RecordValues.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "wizard/CCPHolderCustomTreeCtrl.h"
#include "wizard/CShowFieldsDlg.h"

namespace {

using Filter = CDMFilterData;
constexpr DWORD kFilterList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kFilterPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kFilterItems[] = {
    {EDlgItemKind::Edit, Filter::IDC_HEADER, u"", 7, 7, 330, 12, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Text, -1, u"&Top Position:", 7, 27, 60, 8, 0},
    {EDlgItemKind::ComboBox, Filter::IDC_TOP, u"", 7, 37, 150, 100, kFilterList},
    {EDlgItemKind::Text, -1, u"&Filter Levels from:", 167, 27, 80, 8, 0},
    {EDlgItemKind::ComboBox, Filter::IDC_FROM, u"", 167, 37, 110, 100, kFilterList},
    {EDlgItemKind::Text, -1, u"&Show Levels:", 285, 27, 52, 8, 0},
    {EDlgItemKind::ComboBox, Filter::IDC_LEVELS, u"", 285, 37, 52, 100, kFilterList},
    {EDlgItemKind::TreeView, Filter::IDC_TREE, u"", 7, 55, 330, 120, WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Edit, Filter::IDC_STATUS, u"", 7, 181, 200, 12, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, Filter::IDC_SHOW_FIELDS, u"Sho&w Fields...", 213, 180, 60, 14, kFilterPush},
    {EDlgItemKind::Button, Filter::IDC_RESET_ALL, u"&Reset All", 277, 180, 60, 14, kFilterPush},
};
constexpr DLGTEMPLATE kFilterTemplate{Filter::IDD, u"Filter Data Properties", WS_CHILD | DS_CONTROL, 344, 200, u"MS Shell Dlg", 8,
                                      kFilterItems, std::size(kFilterItems)};
constexpr UINT IDS_CHART = 4032, IDS_FILTER_HEADER = 4080, IDS_FILTER_STATUS = 4085, IDS_RESET_QUESTION = 4086,
               IDS_FILTER_DATA = 4301, IDS_FILTER_SHOW_FIELDS = 4518, IDS_OK = 4582;

CString FilterText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// Every item below `top`, each before its children, without recursion.
template <class Visit>
void ForEachBelow(const CTreeCtrl& tree, HTREEITEM top, Visit visit) {
  std::vector<HTREEITEM> pending;
  for (HTREEITEM child = tree.GetChildItem(top); child; child = tree.GetNextSiblingItem(child)) pending.push_back(child);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    const HTREEITEM item = pending.back();
    pending.pop_back();
    visit(item);
    const size_t at = pending.size();
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) pending.push_back(child);
    std::reverse(pending.begin() + std::ptrdiff_t(at), pending.end());
  }
}

// The levels from the item down to its deepest leaf, the item counted.
int BranchDepth(const CTreeCtrl& tree, HTREEITEM item) {
  int depth = 0;
  for (std::vector<HTREEITEM> level{item}; !level.empty(); ++depth) {
    std::vector<HTREEITEM> next;
    for (HTREEITEM at : level)
      for (HTREEITEM child = tree.GetChildItem(at); child; child = tree.GetNextSiblingItem(child)) next.push_back(child);
    level = std::move(next);
  }
  return depth;
}

void SelectEntryOf(CComboBox& combo, DWORD_PTR data) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (combo.GetItemData(i) == data) return void(combo.SetCurSel(i));
}

void AddNodeEntry(CComboBox& combo, const CString& text, LONG id) {
  combo.SetItemData(combo.AddString(text.GetString()), DWORD_PTR(id));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDMFilterData, ETSLayoutPropertyPage)
ON_BN_CLICKED(CDMFilterData::IDC_RESET_ALL, OnResetAll)
ON_CBN_SELCHANGE(CDMFilterData::IDC_TOP, OnTopChanged)
ON_CBN_SELCHANGE(CDMFilterData::IDC_FROM, OnFromChanged)
ON_CBN_SELCHANGE(CDMFilterData::IDC_LEVELS, OnLevelsChanged)
ON_NOTIFY(TVN_SELCHANGED, CDMFilterData::IDC_TREE, OnTreeSelection)
ON_BN_CLICKED(CDMFilterData::IDC_SHOW_FIELDS, OnShowFields)
END_MESSAGE_MAP()

CDMFilterData::CDMFilterData(XProject* importProject, IModificationInterface* receiver, UINT)
    : ETSLayoutPropertyPage(kFilterTemplate), m_pImportProject(importProject), m_pReceiver(receiver) {
}

CDMFilterData::~CDMFilterData() = default;

XChPosition* CDMFilterData::NodeOf(LONG id) const {
  const auto found = m_nodes.find(id);
  return found == m_nodes.end() ? nullptr : found->second.get();
}

CString CDMFilterData::LabelOf(XChPosition* node) const {
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(m_pImportProject);
  CString label;
  for (const XPtr<XChRecord>& record : hierarchy::RecordsOf(node)) {
    CString text;
    if (m_pAction && !m_pAction->GetCombineFields().GetFields().empty()) {
      m_pAction->GetCombineFields().BuildRecordText(record.get(), text);
    } else if (XPtr<XChOffice> office; !fields.empty() && record->GetOffice(&office) && office) {
      text = OfficeFieldText(office.get(), fields.front().get());
    }
    if (!label.IsEmpty()) label += u";";
    label += text;
  }
  return label;
}

BOOL CDMFilterData::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  m_psp.dwFlags |= PSP_HASHELP;
  CLayoutKit& layout = Layout();
  layout.AddItem(IDC_HEADER, 0, 0, 1, 0);
  layout.AddItem(IDC_TREE, 0, 0, 1, 1);
  layout.AddItem(IDC_STATUS, 0, 1, 1, 1);
  layout.AddItem(IDC_SHOW_FIELDS, 1, 1, 1, 1);
  layout.AddItem(IDC_RESET_ALL, 1, 1, 1, 1);
  m_header = std::make_unique<CRichEditCtrl>();
  m_header->SubclassDlgItem(IDC_HEADER, this);
  m_header->StreamIn(SF_TEXT | SF_UNICODE, FilterText(IDS_FILTER_HEADER));
  m_status = std::make_unique<CRichEditCtrl>();
  m_status->SubclassDlgItem(IDC_STATUS, this);
  for (CRichEditCtrl* edit : {m_header.get(), m_status.get()}) edit->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  m_top = std::make_unique<CComboBox>(GetDlgItem(IDC_TOP)->GetSafeHwnd());
  m_from = std::make_unique<CComboBox>(GetDlgItem(IDC_FROM)->GetSafeHwnd());
  m_levels = std::make_unique<CComboBox>(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  m_tree = std::make_unique<CCPHolderCustomTreeCtrl>(m_pAction ? m_pAction->GetImportManager() : nullptr, -1);
  m_tree->SubclassDlgItem(IDC_TREE, this);
  EnableFiltering(false);
  BuildTree();
  ShowTopPosition();
  Relabel();
  return TRUE;
}

void CDMFilterData::BuildTree() {
  m_tree->DeleteAllItems();
  for (CComboBox* combo : {m_top.get(), m_from.get(), m_levels.get()}) combo->ResetContent();
  m_nodes.clear();
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(m_pImportProject);
  const XPtr<XChart> chart = hierarchy::FirstChart(hierarchy::FirstScenario(m_pImportProject).get());
  XChPosition* root = chart ? hierarchy::RootOf(chart.get()) : nullptr;
  if (!root) return;
  m_nTotalRecords = 0;
  m_tree->SetFieldId(fields.empty() ? -1 : fields.front()->GetId());
  const HTREEITEM top = m_tree->InsertItemCP(FilterText(IDS_CHART).GetString(), -1);
  m_tree->SetItemData(top, DWORD_PTR(LONG(-1)));
  AddNodeEntry(*m_top, FilterText(IDS_CHART), -1);
  // Each box's item goes under its superior's, which the walk has made before it.
  std::map<XChPosition*, HTREEITEM> items{{root, top}};
  for (const XPtr<XChPosition>& box : hierarchy::Branch(root)) {
    if (box.get() == root || !hierarchy::IsRealBox(box.get())) continue;
    const XPtr<XChPosition> superior = hierarchy::Superior(box.get());
    const auto parent = items.find(superior ? superior.get() : root);
    if (parent == items.end()) continue;
    const std::vector<XPtr<XChRecord>> records = hierarchy::RecordsOf(box.get());
    m_nTotalRecords += int(records.size());
    const LONG id = box->GetId();
    m_nodes[id] = box;
    const HTREEITEM item = m_tree->InsertItemCP(LabelOf(box.get()).GetString(), records.empty() ? -1 : records.back()->GetId(),
                                                parent->second);
    m_tree->SetItemData(item, DWORD_PTR(id));
    items[box.get()] = item;
    AddNodeEntry(*m_from, LabelOf(box.get()), id);
    if (!hierarchy::Children(box.get()).empty()) AddNodeEntry(*m_top, LabelOf(box.get()), id);
  }
  for (const auto& entry : items) m_tree->Expand(entry.second, TVE_EXPAND);
  if (m_tree->GetCount() > 1 && !m_from->IsWindowEnabled()) EnableFiltering(true);
}

void CDMFilterData::EnableFiltering(bool on) {
  for (CComboBox* combo : {m_top.get(), m_from.get(), m_levels.get()}) combo->EnableWindow(on);
  if (m_pSheet && m_pSheet->IsWizard()) m_pSheet->SetWizardButtons(on ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH);
}

void CDMFilterData::Relabel() {
  const HTREEITEM root = m_tree->GetRootItem();
  if (!root) return;
  ForEachBelow(*m_tree, root, [&](HTREEITEM item) {
    if (XChPosition* node = NodeOf(LONG(m_tree->GetItemData(item)))) m_tree->SetItemText(item, LabelOf(node).GetString());
  });
  // The lists take the new labels from the tree, and keep what they had selected.
  const int from = m_from->GetCurSel(), top = m_top->GetCurSel();
  const DWORD_PTR fromData = from < 0 ? 0 : m_from->GetItemData(from), topData = top < 0 ? 0 : m_top->GetItemData(top);
  RefillCombos();
  if (from >= 0) SelectEntryOf(*m_from, fromData);
  if (top >= 0) SelectEntryOf(*m_top, topData);
  ShowBranchOf(TakenItem());
}

void CDMFilterData::RefillCombos() {
  for (CComboBox* combo : {m_top.get(), m_from.get(), m_levels.get()}) combo->ResetContent();
  AddNodeEntry(*m_top, FilterText(IDS_CHART), -1);
  const HTREEITEM root = m_tree->GetRootItem();
  if (!root) return;
  ForEachBelow(*m_tree, root, [&](HTREEITEM item) {
    const CString label = m_tree->GetItemText(item);
    const LONG id = LONG(m_tree->GetItemData(item));
    AddNodeEntry(*m_from, label, id);
    if (m_tree->GetChildItem(item) || m_tree->GetParentItem(item) == root) AddNodeEntry(*m_top, label, id);
  });
}

void CDMFilterData::UpdateStatus() {
  const HTREEITEM root = m_tree->GetRootItem();
  int shown = int(m_tree->GetCount()) - 1;
  HTREEITEM last = nullptr;
  for (HTREEITEM child = root ? m_tree->GetChildItem(root) : nullptr; child; child = m_tree->GetNextSiblingItem(child)) last = child;
  if (XChPosition* node = last ? NodeOf(LONG(m_tree->GetItemData(last))) : nullptr) shown += int(hierarchy::RecordsOf(node).size()) - 1;
  CString format = FilterText(IDS_FILTER_STATUS);
  format.Replace(u"%d", u"\x1");
  const int at = format.Find(u'\x1');
  CString text = format;
  if (at >= 0) {
    text = format.Left(at) + FromUtf8(std::to_string(shown)) + format.Mid(at + 1);
    text.Replace(u"\x1", FromUtf8(std::to_string(m_nTotalRecords)).GetString());
  }
  m_strStatus = text;
  m_status->SetWindowText(text);
}

void CDMFilterData::ShowTopPosition() {
  const HTREEITEM root = m_tree->GetRootItem();
  const HTREEITEM first = root ? m_tree->GetChildItem(root) : nullptr;
  if (first) {
    m_tree->SelectItem(first);
    m_tree->EnsureVisible(first);
    SelectEntryOf(*m_from, m_tree->GetItemData(first));
    const bool whole = int(m_tree->GetCount()) - 1 == m_nTotalRecords;
    SelectEntryOf(*m_top, whole ? DWORD_PTR(LONG(-1)) : m_tree->GetItemData(first));
  }
  UpdateStatus();
}

HTREEITEM CDMFilterData::TakenItem() const {
  const HTREEITEM root = m_tree->GetRootItem();
  HTREEITEM item = m_tree->GetSelectedItem();
  if (!item || item == root) item = root ? m_tree->GetChildItem(root) : nullptr;
  return item;
}

void CDMFilterData::ShowBranchOf(HTREEITEM item) {
  m_levels->ResetContent();
  if (!item) return;
  m_nDepth = BranchDepth(*m_tree, item);
  for (int level = 0; level <= m_nDepth; ++level) m_levels->AddString(FromUtf8(std::to_string(level)).GetString());
  m_levels->SetCurSel(m_nDepth);
  // By the node: a label may begin another's.
  SelectEntryOf(*m_from, m_tree->GetItemData(item));
}

void CDMFilterData::OnTreeSelection(NMHDR*, LRESULT* result) {
  ShowBranchOf(TakenItem());
  if (result) *result = 0;
}

HTREEITEM CDMFilterData::ItemOfNode(LONG id) const {
  HTREEITEM found = nullptr;
  if (const HTREEITEM root = m_tree->GetRootItem())
    ForEachBelow(*m_tree, root, [&](HTREEITEM item) {
      if (!found && LONG(m_tree->GetItemData(item)) == id) found = item;
    });
  return found;
}

void CDMFilterData::OnFromChanged() {
  const int at = m_from->GetCurSel();
  const HTREEITEM item = at < 0 ? nullptr : ItemOfNode(LONG(m_from->GetItemData(at)));
  if (!item) return;
  m_tree->SelectItem(item);
  m_tree->EnsureVisible(item);
  m_tree->SetFocus();
}

void CDMFilterData::OnLevelsChanged() {
  HTREEITEM item = TakenItem();
  const int levels = m_levels->GetCurSel();
  if (!item || levels < 0) return;
  if (XChPosition* node = NodeOf(LONG(m_tree->GetItemData(item)))) m_levelCuts.push_back({XPtr<XChPosition>(node), LONG(levels)});
  if (levels == 0) {
    m_tree->DeleteItem(item);
  } else {
    // The items at the last kept level lose their branches, level by level without recursion.
    std::vector<HTREEITEM> level{item};
    for (int depth = 1; depth < levels && !level.empty(); ++depth) {
      std::vector<HTREEITEM> next;
      for (HTREEITEM at : level)
        for (HTREEITEM child = m_tree->GetChildItem(at); child; child = m_tree->GetNextSiblingItem(child)) next.push_back(child);
      level = std::move(next);
    }
    for (HTREEITEM at : level)
      while (const HTREEITEM child = m_tree->GetChildItem(at)) m_tree->DeleteItem(child);
  }
  RefillCombos();
  ShowTopPosition();
  const HTREEITEM root = m_tree->GetRootItem();
  if (levels == 0) item = root ? m_tree->GetChildItem(root) : nullptr;
  if (item) {
    m_tree->SelectItem(item);
    m_tree->EnsureVisible(item);
  } else {
    EnableFiltering(false);
  }
  ShowBranchOf(item);
}

void CDMFilterData::OnTopChanged() {
  const int at = m_top->GetCurSel();
  if (at < 0) return;
  m_nTopNode = LONG(m_top->GetItemData(at));
  if (m_nTopNode == -1) {
    Reset(false);
    return;
  }
  const HTREEITEM found = ItemOfNode(m_nTopNode);
  const HTREEITEM root = m_tree->GetRootItem();
  if (!found || !root) return;
  std::vector<HTREEITEM> old;
  for (HTREEITEM child = m_tree->GetChildItem(root); child; child = m_tree->GetNextSiblingItem(child)) old.push_back(child);
  // The branch is copied under the root, each copy made under its original parent's copy.
  std::map<HTREEITEM, HTREEITEM> copies{{m_tree->GetParentItem(found), root}};
  const auto copy = [&](HTREEITEM item) {
    const HTREEITEM made = m_tree->InsertItem(m_tree->GetItemText(item).GetString(), copies[m_tree->GetParentItem(item)]);
    m_tree->SetItemData(made, m_tree->GetItemData(item));
    copies[item] = made;
  };
  copy(found);
  ForEachBelow(*m_tree, found, copy);
  for (HTREEITEM item : old) m_tree->DeleteItem(item);
  for (const auto& entry : copies) m_tree->Expand(entry.second, TVE_EXPAND);
  RefillCombos();
  ShowTopPosition();
  SelectEntryOf(*m_top, DWORD_PTR(m_nTopNode));
}

void CDMFilterData::OnResetAll() { Reset(m_bAskBeforeReset); }

void CDMFilterData::Reset(bool ask) {
  if (ask && AfxMessageBox(FilterText(IDS_RESET_QUESTION).GetString(), MB_YESNO | MB_ICONWARNING) != IDYES) return;
  CWaitCursor wait;
  if (m_pReceiver) m_pReceiver->ResetFilter(true);
  m_levelCuts.clear();
  m_nTopNode = -1;
  BuildTree();
  ShowTopPosition();
  Relabel();
}

void CDMFilterData::OnShowFields() {
  if (!m_pAction) return;
  if (CShowFieldsDlg(m_pImportProject, &m_pAction->GetCombineFields(), this, IDS_FILTER_SHOW_FIELDS).DoModal() == IDOK) Relabel();
}

void CDMFilterData::Confirm() {
  CWaitCursor wait;
  std::map<LONG, bool> kept;
  if (const HTREEITEM root = m_tree->GetRootItem())
    ForEachBelow(*m_tree, root, [&](HTREEITEM item) { kept[LONG(m_tree->GetItemData(item))] = true; });
  m_removed.clear();
  for (const auto& [id, node] : m_nodes)
    if (!kept.count(id)) m_removed.push_back(node);
  if (m_pReceiver) m_pReceiver->SetTopPosition(m_nTopNode == -1 ? nullptr : NodeOf(m_nTopNode));
}

BOOL CDMFilterData::OnWizardFinish() {
  Confirm();
  return TRUE;
}

void CDMFilterData::ApplyFilter() {
  if (!m_pReceiver) return;
  m_pReceiver->SetLevelActions(m_levelCuts);
  m_pReceiver->RemovePositions(m_removed);
  m_pReceiver->Reserved();
}

CAdvancedPropSheet::CAdvancedPropSheet(XProject* project, UINT captionId, CVerifyHierarchyWA* filterData, CWnd* parent, int helpId)
    : ETSLayoutPropertySheet(FilterText(captionId).GetString(), parent, CString(), 0, helpId) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  if (filterData) {
    m_filter = std::make_unique<CDMFilterData>(project, filterData, 0);
    m_filter->SetAction(filterData);
    m_filter->SetSheet(this);
    AddPage(m_filter.get());
  }
  SetWizardMode();
}

CAdvancedPropSheet::~CAdvancedPropSheet() = default;

BOOL CAdvancedPropSheet::OnInitDialog() {
  SetWizardButtons(PSWIZB_FINISH);
  const BOOL result = ETSLayoutPropertySheet::OnInitDialog();
  if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) finish->SetWindowText(FilterText(IDS_OK));
  if (CWnd* back = GetDlgItem(ID_WIZBACK)) back->ShowWindow(SW_HIDE);
  LayoutButtons();
  return result;
}

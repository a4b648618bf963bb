#include "mainframe/ChartTreeDlg.h"

#include <iterator>

#include "ZTChart/elements/content/CComparer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr DWORD kChartTreeStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kChartTreeItems[] = {
    {EDlgItemKind::TreeView, CChartTreeDlg::IDC_TREE, u"", 7, 7, 186, 150,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Show Field:", 7, 166, 45, 8, 0},
    {EDlgItemKind::ComboBox, CChartTreeDlg::IDC_FIELD, u"", 55, 164, 138, 100,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 89, 184, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 143, 184, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kChartTreeTemplate{CChartTreeDlg::IDD, u"Dialog", kChartTreeStyle, 200, 205, u"MS Shell Dlg", 8,
                                         kChartTreeItems, std::size(kChartTreeItems)};

// Calls the visit for each object of the list that has the interface.
template <class T, class Visit>
void ForEachListed(XIterator* list, Visit visit) {
  if (!list || !list->Restart()) return;
  XPtr<vlx::XObj> item;
  while (list->GetNext(&item)) {
    if (auto* typed = dynamic_cast<T*>(item.get())) visit(typed);
    item = nullptr;
  }
}

LONG DownCount(XChBackBone* node) {
  XPtr<XIterator> down;
  return node ? node->EnumDown(&down) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChartTreeDlg, CHelpDlg)
ON_CBN_SELCHANGE(CChartTreeDlg::IDC_FIELD, OnFieldChange)
ON_MESSAGE(CChartTreeDlg::WM_FOCUS_TREE, OnFocusTree)
END_MESSAGE_MAP()

CChartTreeDlg::CChartTreeDlg(vlx::XObj* chart, LONG selectedRecord, bool onlyBranches, LONG fieldId,
                             const WCHAR* caption, CWnd* parent)
    : CHelpDlg(kChartTreeTemplate, parent),
      m_caption(caption ? caption : u""),
      m_chart(dynamic_cast<XChart*>(chart)),
      m_onlyBranches(onlyBranches),
      m_selectedRecord(selectedRecord),
      m_fieldId(fieldId) {}

CTreeCtrl& CChartTreeDlg::tree() { return *m_tree; }

BOOL CChartTreeDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);
  m_tree = std::make_unique<CTreeCtrl>(GetDlgItem(IDC_TREE)->GetSafeHwnd());
  fillFields();
  fillTree();
  return TRUE;
}

void CChartTreeDlg::fillFields() {
  CComboBox list(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  auto* chartObject = dynamic_cast<XObject*>(m_chart.get());
  XProject* project = chartObject ? chartObject->GetProject() : nullptr;
  int wanted = -1, firstName = -1;
  if (project) {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    ForEachListed<XChFieldDef>(fields.get(), [&](XChFieldDef* field) {
      if (field->GetType() == eftPicture) return;
      auto* named = dynamic_cast<XObject*>(field);
      const int index = list.AddString(named ? named->GetName().GetString() : u"");
      if (index < 0) return;
      list.SetItemData(index, DWORD_PTR(field->GetId()));
      if (wanted < 0 && field->GetId() == m_fieldId) wanted = index;
      if (firstName < 0 && field->GetType() == eftName) firstName = index;
    });
  }
  const int chosen = wanted >= 0 ? wanted : firstName >= 0 ? firstName : 0;
  list.SetCurSel(chosen);
  // An empty list answers its error value for the missing item: no field.
  m_fieldId = list.GetCount() > 0 ? LONG(list.GetItemData(chosen)) : -1;
}

CString CChartTreeDlg::labelOf(LONG recordId) const {
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChRecord> record;
  XPtr<XChPosition> box;
  XPtr<XChField> field;
  if (m_chart) m_chart->GetHierarchy(&hierarchy);
  if (!hierarchy || !hierarchy->GetRecord(recordId, &record) ||
      !record || !record->GetBox(m_chart.get(), &box) || !box || !box->GetField(m_fieldId, &field) || !field)
    return CString();
  XPtr<XChFieldVal> value;
  XVariant text;
  if (!field->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, false) || text.Tag() != XVariant::kText)
    return CString();
  return CString(text.GetText());
}

void CChartTreeDlg::fillTree() {
  XPtr<XChHierarchy> hierarchy;
  if (m_chart) m_chart->GetHierarchy(&hierarchy);
  if (!hierarchy) return;
  XPtr<XIterator> top;
  m_listed.clear();
  if (hierarchy->EnumDown(&top) <= 0) return;
  auto* named = dynamic_cast<XObject*>(m_chart.get());
  const HTREEITEM root = tree().InsertItem(named ? named->GetName().GetString() : u"");
  ForEachListed<XChRecord>(top.get(), [&](XChRecord* record) {
    XPtr<XChPosition> box;
    if (record->GetBox(m_chart.get(), &box) && box) addRecords(record, root);
  });
  tree().Expand(root, TVE_EXPAND);
  if (!m_itemToSelect) return;
  tree().SelectItem(m_itemToSelect);
  tree().EnsureVisible(m_itemToSelect);
  PostMessage(WM_FOCUS_TREE);
}

void CChartTreeDlg::addRecords(XChBackBone* node, HTREEITEM parent) {
  HTREEITEM last = nullptr;
  XPtr<XIterator> peers;
  node->EnumPeers(&peers);
  ForEachListed<XChRecord>(peers.get(), [&](XChRecord* peer) {
    XPtr<XChPosition> box;
    // A record is listed once, also where its boxes lead back to it.
    if (!peer->GetBox(m_chart.get(), &box) || !box || !m_listed.insert(peer->GetId()).second) return;
    last = tree().InsertItem(labelOf(peer->GetId()).GetString(), parent);
    tree().SetItemData(last, DWORD_PTR(peer->GetId()));
    if (!m_itemToSelect && peer->GetId() == m_selectedRecord) m_itemToSelect = last;
  });
  XPtr<XIterator> down;
  if (node->EnumDown(&down) <= 0 || !last) return;
  ForEachListed<XChRecord>(down.get(), [&](XChRecord* below) {
    XPtr<XIterator> boxes;
    below->EnumBoxes(&boxes);
    XPtr<vlx::XObj> first;
    if (!boxes || !boxes->Restart() || !boxes->GetNext(&first)) return;
    auto* box = dynamic_cast<XChPosition*>(first.get());
    const LONG kind = box ? box->GetKind() : -1;
    if (kind < 2 || kind > 4) return;
    if (m_onlyBranches && DownCount(below) == 0) return;
    if (m_listed.count(below->GetId())) return;
    addRecords(below, last);
  });
  tree().Expand(last, TVE_EXPAND);
}

void CChartTreeDlg::OnFieldChange() {
  CComboBox list(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  const int chosen = list.GetCurSel();
  if (chosen < 0) return;
  const LONG field = LONG(list.GetItemData(chosen));
  if (field == m_fieldId) return;
  m_fieldId = field;
  const auto relabel = [&](auto& self, HTREEITEM item) -> void {
    for (; item; item = tree().GetNextSiblingItem(item)) {
      if (tree().GetParentItem(item)) tree().SetItemText(item, labelOf(LONG(tree().GetItemData(item))).GetString());
      self(self, tree().GetChildItem(item));
    }
  };
  relabel(relabel, tree().GetRootItem());
}

LRESULT CChartTreeDlg::OnFocusTree(WPARAM, LPARAM) {
  tree().SetFocus();
  return 0;
}

void CChartTreeDlg::OnOK() {
  HTREEITEM item = tree().GetSelectedItem();
  if (item && !tree().GetParentItem(item)) item = tree().GetChildItem(item);
  if (item) m_selectedRecord = LONG(tree().GetItemData(item));
  CHelpDlg::OnOK();
}

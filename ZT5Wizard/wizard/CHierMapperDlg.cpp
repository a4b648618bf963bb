#include "wizard/CHierMapperDlg.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "import/hierarchy/ChartWalk.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "wizard/CShowFieldsDlg.h"

namespace {

using Mapper = CHierMapperDlg;
constexpr DLGITEMTEMPLATE kMapperItems[] = {
    {EDlgItemKind::Text, 4190, u"Find:", 7, 9, 25, 8, 0},
    {EDlgItemKind::ComboBox, Mapper::IDC_FIND, u"", 35, 7, 150, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, 4188, u"&Unassigned Positions", 7, 26, 150, 8, 0},
    {EDlgItemKind::TreeView, Mapper::IDC_UNASSIGNED, u"", 7, 37, 175, 170, WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::TreeView, Mapper::IDC_HIERARCHY, u"", 190, 37, 175, 170, WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, Mapper::IDC_SHOWN_FIELDS, u"", 190, 213, 110, 8, 0},
    {EDlgItemKind::Button, Mapper::IDC_SHOW_FIELDS, u"&Show Fields...", 305, 211, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, Mapper::IDC_REMOVE_ALL, u"&Remove All Unassigned Positions", 7, 213, 175, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, Mapper::IDC_MAINTAIN, u"Maintain Hierarchy Mapper Settings", 7, 227, 175, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 261, 241, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 315, 241, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kMapperTemplate{Mapper::IDD, u"Hierarchy Mapper", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                      372, 262, u"MS Shell Dlg", 8, kMapperItems, std::size(kMapperItems)};
constexpr UINT IDS_MAPPER_CHART = 4032, IDS_UNASSIGNED_ROOT = 4065, IDS_MAPPER_SHOW_FIELDS = 4596;
// The root items carry no node.
constexpr DWORD_PTR kNoNode = DWORD_PTR(uint32_t(-1));

CString MapperText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// Every item below `top`, each before its children, without recursion.
template <class Visit>
void ForEachMapperItem(const CTreeCtrl& tree, HTREEITEM top, Visit visit) {
  std::vector<HTREEITEM> pending;
  for (HTREEITEM child = tree.GetChildItem(top); child; child = tree.GetNextSiblingItem(child)) pending.push_back(child);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    const HTREEITEM item = pending.back();
    pending.pop_back();
    visit(item);
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}

bool IsAncestor(const CTreeCtrl& tree, HTREEITEM ancestor, HTREEITEM item) {
  for (HTREEITEM up = tree.GetParentItem(item); up; up = tree.GetParentItem(up))
    if (up == ancestor) return true;
  return false;
}

// The box each record of the position shows in, the position itself where the record has none.
std::vector<XChPosition*> RecordBoxes(XChPosition* node) {
  std::vector<XChPosition*> boxes;
  XPtr<XChart> chart;
  node->GetChart(&chart);
  for (const XPtr<XChRecord>& record : hierarchy::RecordsOf(node)) {
    XPtr<XChPosition> box;
    boxes.push_back(chart && record->GetBox(chart.get(), &box) && box ? box.get() : node);
  }
  if (boxes.empty()) boxes.push_back(node);
  return boxes;
}

}  // namespace

BOOL CHierTreeDragController::moveItems(CDragInfo& info, CPoint) {
  m_pDialog->Drop(*m_pTree, *m_pTree, info.values, info.dropItem);
  return TRUE;
}

BOOL CHierTreeDragController::addItems(CDragInfo& info, CPoint) {
  // The data came from the dialog's other tree.
  CXOleDragTreeCtrl* other = m_pTree == &m_pDialog->HierarchyTree() ? static_cast<CXOleDragTreeCtrl*>(&m_pDialog->UnassignedTree())
                                                                     : &m_pDialog->HierarchyTree();
  m_pDialog->Drop(*other, *m_pTree, info.values, info.dropItem);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CHierMapperDlg, ETSLayoutDialog)
ON_BN_CLICKED(CHierMapperDlg::IDC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(CHierMapperDlg::IDC_MAINTAIN, OnMaintain)
ON_CBN_SELCHANGE(CHierMapperDlg::IDC_FIND, OnFind)
ON_BN_CLICKED(CHierMapperDlg::IDC_SHOW_FIELDS, OnShowFields)
END_MESSAGE_MAP()

CHierMapperDlg::CHierMapperDlg(CVerifyHierarchyWA* step, XProject* project, CWnd* parent)
    : ETSLayoutDialog(kMapperTemplate, parent), m_bRemoveAll(step && step->IsRemoveUnassigned()), m_pStep(step), m_pProject(project) {}

CHierMapperDlg::~CHierMapperDlg() = default;

XChPosition* CHierMapperDlg::NodeOf(HTREEITEM item, const CTreeCtrl& tree) const {
  if (!item) return nullptr;
  const auto found = m_nodes.find(LONG(tree.GetItemData(item)));
  return found == m_nodes.end() || tree.GetItemData(item) == kNoNode ? nullptr : found->second.get();
}

CString CHierMapperDlg::TextOf(XChPosition* node) const {
  CString text;
  for (const XPtr<XChRecord>& record : hierarchy::RecordsOf(node)) {
    CString one;
    if (m_pStep) m_pStep->GetCombineFields().BuildRecordText(record.get(), one);
    if (!text.IsEmpty()) text += u";";
    text += one;
  }
  return text;
}

BOOL CHierMapperDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  Layout().AddItem(IDC_FIND, 0, 0, 0.5, 0);
  Layout().AddItem(IDC_UNASSIGNED, 0, 0, 0.5, 1);
  Layout().AddItem(IDC_HIERARCHY, 0.5, 0, 1, 1);
  for (int id : {IDC_SHOWN_FIELDS, IDC_SHOW_FIELDS}) Layout().AddItem(id, 1, 1, 1, 1);
  for (int id : {IDC_REMOVE_ALL, IDC_MAINTAIN}) Layout().AddItem(id, 0, 1, 0, 1);
  for (int id : {IDOK, IDCANCEL}) Layout().AddItem(id, 1, 1, 1, 1);
  m_find = std::make_unique<CComboBox>(GetDlgItem(IDC_FIND)->GetSafeHwnd());
  for (CXOleDragTreeCtrl* tree : {static_cast<CXOleDragTreeCtrl*>(&m_unassigned), static_cast<CXOleDragTreeCtrl*>(&m_hierarchy)}) {
    tree->SubclassDlgItem(tree == &m_unassigned ? IDC_UNASSIGNED : IDC_HIERARCHY, this);
    tree->doInitController(new CHierTreeDragController(tree, this));
  }
  CButton(GetDlgItem(IDC_REMOVE_ALL)->GetSafeHwnd()).SetCheck(m_bRemoveAll ? BST_CHECKED : BST_UNCHECKED);
  CButton(GetDlgItem(IDC_MAINTAIN)->GetSafeHwnd()).SetCheck(m_pStep && m_pStep->IsKeepMapperChanges() ? BST_CHECKED : BST_UNCHECKED);
  Fill(m_hierarchy, IDS_MAPPER_CHART, true);
  Fill(m_unassigned, IDS_UNASSIGNED_ROOT, false);
  FillFind();
  ShowFieldNames();
  UpdateLayout();
  return TRUE;
}

void CHierMapperDlg::Fill(CXOleDragTreeCtrl& tree, UINT rootText, bool topMarked) {
  tree.DeleteAllItems();
  const HTREEITEM root = tree.InsertItem(MapperText(rootText).GetString());
  tree.SetItemData(root, kNoNode);
  const XPtr<XChart> chart = hierarchy::FirstChart(hierarchy::FirstScenario(m_pProject).get());
  XChPosition* top = chart ? hierarchy::RootOf(chart.get()) : nullptr;
  std::vector<std::pair<XPtr<XChPosition>, HTREEITEM>> pending;
  if (top)
    for (const XPtr<XChPosition>& box : hierarchy::Children(top))
      if (hierarchy::IsRealBox(box.get()) && hierarchy::HasTopMark(box.get()) == topMarked) pending.emplace_back(box, root);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    auto [box, parent] = std::move(pending.back());
    pending.pop_back();
    m_nodes[box->GetId()] = box;
    const HTREEITEM item = tree.InsertItem(TextOf(box.get()).GetString(), parent);
    tree.SetItemData(item, DWORD_PTR(uint32_t(box->GetId())));
    const std::vector<XPtr<XChPosition>> children = hierarchy::Children(box.get());
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, item);
    tree.Expand(parent, TVE_EXPAND);
  }
  tree.Expand(root, TVE_EXPAND);
}

void CHierMapperDlg::FillFind() {
  m_find->ResetContent();
  const HTREEITEM root = m_unassigned.GetRootItem();
  if (!root) return;
  ForEachMapperItem(m_unassigned, root, [&](HTREEITEM item) {
    if (XChPosition* node = NodeOf(item, m_unassigned)) m_find->SetItemData(m_find->AddString(TextOf(node).GetString()), DWORD_PTR(item));
  });
}

void CHierMapperDlg::ShowFieldNames() {
  m_strShownFields.Empty();
  if (m_pStep)
    for (LONG id : m_pStep->GetCombineFields().GetFields()) {
      XPtr<XChFieldDef> field;
      auto* named = m_pProject && m_pProject->GetFieldDef(id, &field) ? dynamic_cast<XObject*>(field.get()) : nullptr;
      const CString name = named && named->HasName() ? named->GetName() : CString();
      if (name.IsEmpty()) continue;
      if (!m_strShownFields.IsEmpty()) m_strShownFields += u", ";
      m_strShownFields += name;
    }
  GetDlgItem(IDC_SHOWN_FIELDS)->SetWindowText(m_strShownFields);
}

HTREEITEM CHierMapperDlg::ItemOfNode(const CTreeCtrl& tree, LONG id) const {
  HTREEITEM found = nullptr;
  if (const HTREEITEM root = tree.GetRootItem())
    ForEachMapperItem(tree, root, [&](HTREEITEM item) {
      if (!found && LONG(tree.GetItemData(item)) == id && tree.GetItemData(item) != kNoNode) found = item;
    });
  return found;
}

void CHierMapperDlg::Drop(CXOleDragTreeCtrl& from, CXOleDragTreeCtrl& to, const std::vector<uint32_t>& values, HTREEITEM target) {
  if (!target) return;
  XChPosition* targetNode = NodeOf(target, to);
  const LONG targetId = LONG(to.GetItemData(target));
  for (uint32_t value : values) {
    const HTREEITEM dragged = value == uint32_t(kNoNode) ? nullptr : ItemOfNode(from, LONG(value));
    if (!dragged || (&from == &to && dragged == target)) continue;
    if (&from != &to && &to == &m_unassigned)
      if (const HTREEITEM root = m_unassigned.GetRootItem()) ForEachMapperItem(m_unassigned, root, [&](HTREEITEM item) { m_unassigned.Expand(item, TVE_EXPAND); });
    if (MoveBranch(from, to, target, dragged, true, true)) from.DeleteItem(dragged);
    // A swap may have replaced the target's item.
    if (targetNode) target = ItemOfNode(to, targetId);
    if (!target) break;
  }
  if (const HTREEITEM selected = targetNode ? ItemOfNode(to, targetId) : to.GetRootItem()) to.SelectItem(selected);
  to.SetFocus();
  FillFind();
}

HTREEITEM CHierMapperDlg::MoveBranch(CXOleDragTreeCtrl& source, CXOleDragTreeCtrl& target, HTREEITEM parent, HTREEITEM item,
                                     bool check, bool record) {
  if (parent == item) return nullptr;
  XChPosition* moved = NodeOf(item, source);
  XChPosition* manager = NodeOf(parent, target);
  if (check) {
    if (moved && moved == manager) return nullptr;
    if (&source == &target && IsAncestor(source, item, parent)) {
      // Onto one of its own subordinates: the subordinate takes its place, and it goes below.
      const HTREEITEM subordinate = MoveBranch(source, target, source.GetParentItem(item), parent, false, true);
      source.DeleteItem(parent);
      if (subordinate) MoveBranch(source, target, subordinate, item, false, true);
      source.DeleteItem(item);
      return nullptr;
    }
  }
  const HTREEITEM made = target.InsertItem(source.GetItemText(item).GetString(), parent);
  target.SetItemData(made, source.GetItemData(item));
  target.Expand(parent, TVE_EXPAND);
  if (record && moved) Record(moved, manager, !manager && &target == &m_hierarchy);
  // The branch follows, copied level by level without recursion.
  std::vector<std::pair<HTREEITEM, HTREEITEM>> pending{{item, made}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    for (HTREEITEM child = source.GetChildItem(from); child; child = source.GetNextSiblingItem(child)) {
      const HTREEITEM copy = target.InsertItem(source.GetItemText(child).GetString(), to);
      target.SetItemData(copy, source.GetItemData(child));
      pending.emplace_back(child, copy);
    }
    target.Expand(to, TVE_EXPAND);
  }
  return made;
}

void CHierMapperDlg::Record(XChPosition* moved, XChPosition* manager, bool top) {
  XChPosition* superior = manager ? RecordBoxes(manager).front() : nullptr;
  for (XChPosition* box : RecordBoxes(moved)) m_moves.push_back({box, superior, top ? 1 : 0});
}

void CHierMapperDlg::OnRemoveAll() {
  m_bRemoveAll = CButton(GetDlgItem(IDC_REMOVE_ALL)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  if (m_pStep) m_pStep->SetRemoveUnassigned(m_bRemoveAll != 0);
}

void CHierMapperDlg::OnMaintain() {
  if (m_pStep) m_pStep->SetKeepMapperChanges(CButton(GetDlgItem(IDC_MAINTAIN)->GetSafeHwnd()).GetCheck() == BST_CHECKED);
}

void CHierMapperDlg::OnFind() {
  const int at = m_find->GetCurSel();
  if (at < 0) return;
  const auto item = reinterpret_cast<HTREEITEM>(m_find->GetItemData(at));
  m_unassigned.SelectItem(item);
  m_unassigned.EnsureVisible(item);
}

void CHierMapperDlg::OnShowFields() {
  if (!m_pStep || CShowFieldsDlg(m_pProject, &m_pStep->GetCombineFields(), this, IDS_MAPPER_SHOW_FIELDS).DoModal() != IDOK) return;
  for (CXOleDragTreeCtrl* tree : {static_cast<CXOleDragTreeCtrl*>(&m_hierarchy), static_cast<CXOleDragTreeCtrl*>(&m_unassigned)})
    if (const HTREEITEM root = tree->GetRootItem())
      ForEachMapperItem(*tree, root, [&](HTREEITEM item) {
        if (XChPosition* node = NodeOf(item, *tree)) tree->SetItemText(item, TextOf(node).GetString());
      });
  FillFind();
  ShowFieldNames();
}

void CHierMapperDlg::OnOK() {
  m_unassignedActions.clear();
  if (const HTREEITEM root = m_unassigned.GetRootItem())
    ForEachMapperItem(m_unassigned, root, [&](HTREEITEM item) {
      if (XChPosition* node = NodeOf(item, m_unassigned))
        for (XChPosition* box : RecordBoxes(node)) m_unassignedActions.push_back({box, nullptr, 0});
    });
  if (m_pStep) {
    std::vector<THierarchyMove> moves;
    for (const TOneAction& action : m_moves)
      moves.push_back({XPtr<XChPosition>(action.position), XPtr<XChPosition>(action.manager), action.top != 0});
    std::vector<XPtr<XChPosition>> removed;
    for (const TOneAction& action : m_unassignedActions) removed.emplace_back(action.position);
    m_pStep->RecordMapperChanges(moves, removed);
  }
  ETSLayoutDialog::OnOK();
}

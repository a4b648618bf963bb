#include "wizard/publish/CProjectTree.h"

#include <QTreeWidget>

CProjectTree::~CProjectTree() { QObject::disconnect(m_clicks); }

BOOL CProjectTree::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* tree = item ? qobject_cast<QTreeWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!tree) return FALSE;
  Attach(tree);
  SetDlgCtrlID(id);
  WatchMouse();
  m_clicks = QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* changed, int) {
    if (m_updating) return;
    if (CWnd* owner = GetParent()) owner->PostMessage(UM_CHECKCHANGED, 0, LPARAM(changed));
  });
  return TRUE;
}

HTREEITEM CProjectTree::InsertElement(const CString& text, int kind, LONGLONG id, HTREEITEM parent, bool checked) {
  m_updating = true;
  const HTREEITEM item = InsertItem(text, parent ? parent : TVI_ROOT);
  m_items.push_back(std::make_unique<CProjItem>(CProjItem{id, kind}));
  SetItemData(item, DWORD_PTR(m_items.back().get()));
  SetCheck(item, checked);
  m_updating = false;
  return item;
}

void CProjectTree::SetChecked(HTREEITEM item, bool checked) {
  m_updating = true;
  SetCheck(item, checked);
  m_updating = false;
}

void CProjectTree::Clear() {
  m_updating = true;
  DeleteAllItems();
  m_items.clear();
  m_updating = false;
}

bool CProjectTree::Contains(HTREEITEM item) const {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree || !item) return false;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if (reinterpret_cast<HTREEITEM>(*it) == item) return true;
  }
  return false;
}

HTREEITEM CProjectTree::Find(int kind, LONGLONG id) const {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree) return nullptr;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const auto item = reinterpret_cast<HTREEITEM>(*it);
    const CProjItem* element = ItemOf(item);
    if (element && element->kind == kind && element->id == id) return item;
  }
  return nullptr;
}

bool CProjectTree::CanDrag(HTREEITEM item) {
  const CProjItem* element = item ? ItemOf(item) : nullptr;
  return element && (element->kind == kChart || element->kind == kSubChart);
}

// The stored order knows places among siblings only: a chart stays among its charts, a sub-chart
// among the sub-charts of its parent.
bool CProjectTree::CanDrop(HTREEITEM parent, HTREEITEM after, HTREEITEM dragged) {
  if (!CanDrag(dragged) || after == dragged) return false;
  const HTREEITEM current = GetParentItem(dragged);
  return (current ? current : TVI_ROOT) == parent;
}

HTREEITEM CProjectTree::MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
  // The new items' check boxes are set by the move, not clicked.
  const bool updating = m_updating;
  m_updating = true;
  const HTREEITEM moved = CDragTree::MoveItem(item, parent, after);
  m_updating = updating;
  return moved;
}

void CProjectTree::OnDragEnd(HTREEITEM result, bool moved) {
  if (moved && result && m_onMoved) m_onMoved(result);
}

#include "platform/ui/TreeListCtrl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "TreeViewWidget.h"

namespace {

constexpr const char* kMinWidths = "ztTreeListMinWidths";

QTreeWidget* ListTree(HWND widget) { return qobject_cast<QTreeWidget*>(widget); }
QTreeWidgetItem* ListItem(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
HTREEITEM ListHandle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
bool IsRow(HTREEITEM item) { return item && item != TVI_ROOT && item != TVI_FIRST && item != TVI_LAST; }

CString ListText(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}
QString CellText(LPCWSTR text) { return text ? QString::fromUtf16(text) : QString(); }

Qt::Alignment AlignmentOf(int format) {
  switch (format) {
    case TLCFMT_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TLCFMT_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QList<int> MinWidths(QTreeWidget* tree) { return tree->property(kMinWidths).value<QList<int>>(); }

// The last descendant shown under the item, closed branches included.
QTreeWidgetItem* LastDescendant(QTreeWidgetItem* item) {
  while (item->childCount() > 0) item = item->child(item->childCount() - 1);
  return item;
}

}  // namespace

BOOL CTreeListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CTreeCtrl::Create(style, rect, parent, id)) return FALSE;
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  tree->setHeaderHidden(false);
  tree->setColumnCount(0);
  tree->setHeaderLabels({});
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->setUniformRowHeights(true);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  QHeaderView* header = tree->header();
  // A divider dragged below a column's minimum stops there.
  QObject::connect(header, &QHeaderView::sectionResized, tree, [tree, header](int column, int, int width) {
    const QList<int> minimum = MinWidths(tree);
    if (column < minimum.size() && width < minimum[column]) header->resizeSection(column, minimum[column]);
  });
  CWnd* notify = parent;
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [notify, tree, id] {
    NMHDR change{tree, UINT_PTR(id), TLN_SELECTIONCHANGED};
    notify->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
  });
  return TRUE;
}

int CTreeListCtrl::InsertColumn(int column, LPCWSTR caption, int format, int width, int minWidth) {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree) return -1;
  const int count = tree->columnCount();
  if (column < 0 || column > count) column = count;
  // Qt appends columns only; texts of later columns move up by one.
  QTreeWidgetItem* header = tree->headerItem();
  tree->setColumnCount(count + 1);
  for (int i = count; i > column; --i) {
    header->setText(i, header->text(i - 1));
    header->setTextAlignment(i, header->textAlignment(i - 1));
    tree->header()->resizeSection(i, tree->header()->sectionSize(i - 1));
  }
  QList<int> minimum = MinWidths(tree);
  while (minimum.size() < count) minimum.append(0);
  minimum.insert(column, std::max(0, minWidth));
  tree->setProperty(kMinWidths, QVariant::fromValue(minimum));
  header->setText(column, CellText(caption));
  header->setTextAlignment(column, int(AlignmentOf(format)));
  tree->header()->resizeSection(column, std::max(width, minWidth));
  return column;
}

void CTreeListCtrl::DeleteAllColumns() {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree) return;
  DeleteAllItems();
  tree->setColumnCount(0);
  tree->setProperty(kMinWidths, QVariant::fromValue(QList<int>()));
}

BOOL CTreeListCtrl::DeleteAllItems() {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree) return FALSE;
  // Rows taken one by one from a large tree cost the model a shift each; they are told of
  // children first, then cleared together.
  std::vector<QTreeWidgetItem*> order;
  const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    order.push_back(item);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  CWnd* parent = GetParent();
  for (QTreeWidgetItem* item : order) {
    OnDeleteItem(ListHandle(item));
    NMTREEVIEW change{NMHDR{tree, UINT_PTR(GetDlgCtrlID()), TVN_DELETEITEM}, 0, ListHandle(item), nullptr};
    if (parent) parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&change));
  }
  tree->clear();
  return TRUE;
}

int CTreeListCtrl::GetColumnCount() const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  return tree ? tree->columnCount() : 0;
}

CString CTreeListCtrl::GetColumnCaption(int column) const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || column < 0 || column >= tree->columnCount()) return {};
  return ListText(tree->headerItem()->text(column));
}

int CTreeListCtrl::GetColumnWidth(int column) const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || column < 0 || column >= tree->columnCount()) return 0;
  return tree->header()->sectionSize(column);
}

BOOL CTreeListCtrl::SetColumnWidth(int column, int width) {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || column < 0 || column >= tree->columnCount()) return FALSE;
  tree->header()->resizeSection(column, width);
  return TRUE;
}

BOOL CTreeListCtrl::SetColumnFormat(int column, int format) {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || column < 0 || column >= tree->columnCount()) return FALSE;
  const int alignment = int(AlignmentOf(format));
  for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setTextAlignment(column, alignment);
  tree->headerItem()->setData(column, Qt::UserRole + 7, alignment);
  return TRUE;
}

CString CTreeListCtrl::GetItemText(HTREEITEM item, int column) const {
  return IsRow(item) ? ListText(ListItem(item)->text(column)) : CString();
}

BOOL CTreeListCtrl::SetItemText(HTREEITEM item, int column, LPCWSTR text) {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || !IsRow(item) || column < 0 || column >= tree->columnCount()) return FALSE;
  QTreeWidgetItem* row = ListItem(item);
  row->setText(column, CellText(text));
  const QVariant alignment = tree->headerItem()->data(column, Qt::UserRole + 7);
  if (alignment.isValid()) row->setTextAlignment(column, alignment.toInt());
  return TRUE;
}

HTREEITEM CTreeListCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || !IsRow(item)) return nullptr;
  QTreeWidgetItem* row = ListItem(item);
  QTreeWidgetItem* parent = row->parent() ? row->parent() : tree->invisibleRootItem();
  const int index = parent->indexOfChild(row);
  return index > 0 ? ListHandle(parent->child(index - 1)) : nullptr;
}

HTREEITEM CTreeListCtrl::GetNextRow(HTREEITEM item) const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || !IsRow(item)) return nullptr;
  QTreeWidgetItem* row = ListItem(item);
  if (row->childCount() > 0) return ListHandle(row->child(0));
  for (; row; row = row->parent()) {
    QTreeWidgetItem* parent = row->parent() ? row->parent() : tree->invisibleRootItem();
    const int index = parent->indexOfChild(row);
    if (index + 1 < parent->childCount()) return ListHandle(parent->child(index + 1));
  }
  return nullptr;
}

HTREEITEM CTreeListCtrl::GetPrevRow(HTREEITEM item) const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || !IsRow(item)) return nullptr;
  QTreeWidgetItem* row = ListItem(item);
  QTreeWidgetItem* parent = row->parent() ? row->parent() : tree->invisibleRootItem();
  const int index = parent->indexOfChild(row);
  if (index > 0) return ListHandle(LastDescendant(parent->child(index - 1)));
  return ListHandle(row->parent());
}

HTREEITEM CTreeListCtrl::GetLastRow() const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || tree->topLevelItemCount() == 0) return nullptr;
  return ListHandle(LastDescendant(tree->topLevelItem(tree->topLevelItemCount() - 1)));
}

int CTreeListCtrl::GetItemDepth(HTREEITEM item) const {
  int depth = 0;
  if (IsRow(item))
    for (QTreeWidgetItem* up = ListItem(item)->parent(); up; up = up->parent()) ++depth;
  return depth;
}

BOOL CTreeListCtrl::SetItemSelected(HTREEITEM item, BOOL selected) {
  if (!GetSafeHwnd() || !IsRow(item)) return FALSE;
  ListItem(item)->setSelected(selected);
  return TRUE;
}

BOOL CTreeListCtrl::IsItemSelected(HTREEITEM item) const { return IsRow(item) && ListItem(item)->isSelected(); }

void CTreeListCtrl::DeselectAll() {
  if (QTreeWidget* tree = ListTree(GetSafeHwnd())) tree->clearSelection();
}

std::vector<HTREEITEM> CTreeListCtrl::GetSelectedItems() const {
  std::vector<HTREEITEM> items;
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree) return items;
  for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Selected); *it; ++it) items.push_back(ListHandle(*it));
  return items;
}

BOOL CTreeListCtrl::SetFocusItem(HTREEITEM item) {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree || !IsRow(item)) return FALSE;
  tree->setCurrentItem(ListItem(item), 0, QItemSelectionModel::NoUpdate);
  return TRUE;
}

int CTreeListCtrl::HitTestColumn(POINT point) const {
  QTreeWidget* tree = ListTree(GetSafeHwnd());
  if (!tree) return -1;
  const QPoint at = tree->viewport()->mapFrom(tree, QPoint(point.x, point.y));
  return tree->header()->logicalIndexAt(at.x());
}

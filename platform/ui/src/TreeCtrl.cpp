#include "platform/ui/TreeCtrl.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/ui/ImageList.h"

namespace {

constexpr int kDataRole = Qt::UserRole, kImageRole = Qt::UserRole + 1;
constexpr const char* kImages = "ztTreeImages";

QTreeWidget* Tree(HWND widget) { return qobject_cast<QTreeWidget*>(widget); }
QTreeWidgetItem* Item(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
bool IsSentinel(HTREEITEM item) { return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST; }

CString ToCString(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}

void ShowImage(QTreeWidgetItem* item, const CImageList* images) {
  const QImage* picture = images ? images->GetImage(item->data(0, kImageRole).toInt()) : nullptr;
  item->setIcon(0, picture ? QIcon(QPixmap::fromImage(*picture)) : QIcon());
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, int image, int, HTREEITEM parent, HTREEITEM after) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return nullptr;
  QTreeWidgetItem* under = parent == TVI_ROOT || !parent ? tree->invisibleRootItem() : Item(parent);
  int at = under->childCount();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after && !IsSentinel(after)) {
    const int index = under->indexOfChild(Item(after));
    if (index >= 0) at = index + 1;
  }
  auto* item = new QTreeWidgetItem;
  item->setText(0, text ? QString::fromUtf16(text) : QString());
  item->setData(0, kImageRole, image);
  item->setData(0, kDataRole, QVariant::fromValue(quint64(0)));
  under->insertChild(at, item);
  ShowImage(item, static_cast<CImageList*>(tree->property(kImages).value<void*>()));
  return Handle(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(text, -1, -1, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM handle) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !handle || IsSentinel(handle)) return handle == TVI_ROOT ? DeleteAllItems() : FALSE;
  QTreeWidgetItem* item = Item(handle);
  // Children go first, each told of.
  while (item->childCount() > 0) DeleteItem(Handle(item->child(0)));
  if (auto* owner = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(tree))) owner->OnDeleteItem(handle);
  NMTREEVIEW change{NMHDR{tree, UINT_PTR(GetDlgCtrlID()), TVN_DELETEITEM}, 0, handle, nullptr};
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&change));
  delete item;
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return FALSE;
  while (tree->topLevelItemCount() > 0) DeleteItem(Handle(tree->topLevelItem(0)));
  return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  return item && !IsSentinel(item) ? ToCString(Item(item)->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text) {
  if (!item || IsSentinel(item)) return FALSE;
  Item(item)->setText(0, text ? QString::fromUtf16(text) : QString());
  return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  if (!item || IsSentinel(item)) return FALSE;
  Item(item)->setData(0, kDataRole, QVariant::fromValue(quint64(data)));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  return item && !IsSentinel(item) ? DWORD_PTR(Item(item)->data(0, kDataRole).value<quint64>()) : 0;
}

UINT CTreeCtrl::GetCount() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return 0;
  UINT count = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) ++count;
  return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree && tree->topLevelItemCount() ? Handle(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  return item && !IsSentinel(item) ? Handle(Item(item)->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  if (item == TVI_ROOT || !item) return GetRootItem();
  return !IsSentinel(item) && Item(item)->childCount() ? Handle(Item(item)->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM handle) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !handle || IsSentinel(handle)) return nullptr;
  QTreeWidgetItem* item = Item(handle);
  QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
  return Handle(parent->child(parent->indexOfChild(item) + 1));
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree ? Handle(tree->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || IsSentinel(item)) return FALSE;
  tree->setCurrentItem(Item(item));
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  if (!item || IsSentinel(item)) return FALSE;
  // The program's own expanding is not the user's: no TVN_ITEMEXPANDING.
  const QSignalBlocker quiet(Item(item)->treeWidget());
  Item(item)->setExpanded(code & TVE_EXPAND);
  return TRUE;
}

BOOL CTreeCtrl::IsExpanded(HTREEITEM item) const { return item && !IsSentinel(item) && Item(item)->isExpanded(); }

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !item || IsSentinel(item)) return FALSE;
  Item(item)->setData(0, kImageRole, image);
  ShowImage(Item(item), static_cast<CImageList*>(tree->property(kImages).value<void*>()));
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  if (!item || IsSentinel(item)) return FALSE;
  image = selectedImage = Item(item)->data(0, kImageRole).toInt();
  return TRUE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL checked) {
  if (!item || IsSentinel(item)) return FALSE;
  Item(item)->setFlags(Item(item)->flags() | Qt::ItemIsUserCheckable);
  Item(item)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
  return item && !IsSentinel(item) && Item(item)->checkState(0) == Qt::Checked;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return nullptr;
  auto* previous = static_cast<CImageList*>(tree->property(kImages).value<void*>());
  tree->setProperty(kImages, QVariant::fromValue(static_cast<void*>(images)));
  if (images) tree->setIconSize(QSize(images->Width(), images->Height()));
  for (QTreeWidgetItemIterator it(tree); *it; ++it) ShowImage(*it, images);
  return previous;
}

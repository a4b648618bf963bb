#include "platform/ui/TreeCtrl.h"

#include <vector>

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "TreeViewWidget.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/QtFont.h"

namespace {

constexpr int kDataRole = Qt::UserRole, kImageRole = Qt::UserRole + 1;
constexpr const char* kImages = "ztTreeImages";
constexpr const char* kDropItem = "ztTreeDropItem";
constexpr const char* kEditLabels = "ztTreeEditLabels";
constexpr const char* kLabelEditor = "ztTreeLabelEditor";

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

// The in-place editor of the labels: it asks the tree's parent before opening and hands the
// typed text to it before the item takes it.
class CLabelDelegate : public QStyledItemDelegate {
public:
  CLabelDelegate(QTreeWidget* tree, int id) : QStyledItemDelegate(tree), m_tree(tree), m_id(id) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TVITEM item = itemOf(index);
    if (tell(TVN_BEGINLABELEDIT, item)) return nullptr;
    m_committed = false;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_tree->setProperty(kLabelEditor, QVariant::fromValue(static_cast<QObject*>(editor)));
    return editor;
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || m_committed) return;
    m_committed = true;
    std::u16string text(reinterpret_cast<const char16_t*>(line->text().utf16()), size_t(line->text().size()));
    TVITEM item = itemOf(index);
    item.pszText = text.data();
    item.cchTextMax = int(text.size()) + 1;
    if (tell(TVN_ENDLABELEDIT, item)) model->setData(index, line->text(), Qt::EditRole);
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    m_tree->setProperty(kLabelEditor, QVariant());
    if (!m_committed) {
      m_committed = true;
      TVITEM item = itemOf(index);
      tell(TVN_ENDLABELEDIT, item);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
  }

private:
  TVITEM itemOf(const QModelIndex& index) const {
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
    item.hItem = Handle(m_tree->itemFromIndex(index));
    item.lParam = item.hItem ? LPARAM(Item(item.hItem)->data(0, kDataRole).value<quint64>()) : 0;
    return item;
  }

  LRESULT tell(UINT code, TVITEM& item) const {
    CWnd* parent = m_tree->parentWidget() ? CWnd::FromHandle(m_tree->parentWidget()) : nullptr;
    if (!parent) return code == TVN_ENDLABELEDIT;  // nobody to ask: the text stays
    NMTVDISPINFO info{NMHDR{m_tree, UINT_PTR(m_id), code}, item};
    return parent->SendMessage(WM_NOTIFY, WPARAM(m_id), LPARAM(&info));
  }

  QPointer<QTreeWidget> m_tree;
  int m_id;
  mutable bool m_committed = true;
};

QLineEdit* LabelEditor(QTreeWidget* tree) {
  return tree ? qobject_cast<QLineEdit*>(tree->property(kLabelEditor).value<QObject*>()) : nullptr;
}

}  // namespace

QTreeWidget* NewTreeViewWidget(DWORD style, int id, QWidget* parent, CWnd* notify) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setRootIsDecorated(style & TVS_LINESATROOT);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setProperty(kEditLabels, bool(style & TVS_EDITLABELS));
  QObject::connect(tree, &QTreeWidget::currentItemChanged, parent,
                   [notify, id, tree](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                     NMTREEVIEW change{NMHDR{tree, UINT_PTR(id), TVN_SELCHANGED}, 0, Handle(previous), Handle(current)};
                     notify->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
                   });
  // Qt has already opened or closed the branch: a refusal puts it back.
  const auto expanding = [notify, id, tree](QTreeWidgetItem* item, bool expanded) {
    NMTREEVIEW change{NMHDR{tree, UINT_PTR(id), TVN_ITEMEXPANDING}, expanded ? TVE_EXPAND : TVE_COLLAPSE, nullptr,
                      Handle(item)};
    if (!notify->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change))) return;
    const QSignalBlocker quiet(tree);
    item->setExpanded(!expanded);
  };
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, parent, [notify, id, tree] {
    NMHDR click{tree, UINT_PTR(id), NM_DBLCLK};
    notify->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&click));
  });
  QObject::connect(tree, &QTreeWidget::itemExpanded, parent, [expanding](QTreeWidgetItem* item) { expanding(item, true); });
  QObject::connect(tree, &QTreeWidget::itemCollapsed, parent, [expanding](QTreeWidgetItem* item) { expanding(item, false); });
  return tree;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd() || !parent || !parent->GetSafeHwnd()) return FALSE;
  return CreateOn(NewTreeViewWidget(style, int(id), parent->GetSafeHwnd(), parent), nullptr, style, rect, id);
}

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
  // Children go first, each told of; the branch is walked without recursion, so that a deep one
  // does not exhaust the stack.
  std::vector<QTreeWidgetItem*> branch{Item(handle)};
  for (size_t at = 0; at < branch.size(); ++at)
    for (int child = 0; child < branch[at]->childCount(); ++child) branch.push_back(branch[at]->child(child));
  auto* owner = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
  CWnd* parent = GetParent();
  for (auto item = branch.rbegin(); item != branch.rend(); ++item) {
    const HTREEITEM gone = Handle(*item);
    if (owner) owner->OnDeleteItem(gone);
    NMTREEVIEW change{NMHDR{tree, UINT_PTR(GetDlgCtrlID()), TVN_DELETEITEM}, 0, gone, nullptr};
    if (parent) parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&change));
    delete *item;
  }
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

BOOL CTreeCtrl::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(int(id)) : nullptr;
  QTreeWidget* tree = item ? Tree(item->GetSafeHwnd()) : nullptr;
  if (!tree || GetSafeHwnd()) return FALSE;
  Attach(tree);
  SetDlgCtrlID(int(id));
  return TRUE;
}

BOOL CTreeCtrl::SetItemTextColor(HTREEITEM item, COLORREF colour) {
  if (!item || IsSentinel(item)) return FALSE;
  Item(item)->setForeground(0, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  return TRUE;
}

BOOL CTreeCtrl::SetItemFont(HTREEITEM item, const LOGFONT& font) {
  if (!item || IsSentinel(item)) return FALSE;
  Item(item)->setFont(0, QFontFromLogFont(font));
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

UINT CTreeCtrl::GetItemState(HTREEITEM handle, UINT mask) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !handle || IsSentinel(handle)) return 0;
  QTreeWidgetItem* item = Item(handle);
  UINT state = 0;
  if (item->data(0, Qt::CheckStateRole).isValid()) state |= INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
  if (tree->currentItem() == item || item->isSelected()) state |= TVIS_SELECTED;
  if (item->isExpanded()) state |= TVIS_EXPANDED;
  if (GetDropHilightItem() == handle) state |= TVIS_DROPHILITED;
  return state & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM handle, UINT state, UINT mask) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !handle || IsSentinel(handle)) return FALSE;
  QTreeWidgetItem* item = Item(handle);
  if (mask & TVIS_STATEIMAGEMASK) {
    const int image = int((state & TVIS_STATEIMAGEMASK) >> 12);
    if (image == 0) {
      item->setData(0, Qt::CheckStateRole, QVariant());
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    } else {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, image >= 2 ? Qt::Checked : Qt::Unchecked);
    }
  }
  if (mask & TVIS_SELECTED) item->setSelected(state & TVIS_SELECTED);
  if (mask & TVIS_EXPANDED) Expand(handle, state & TVIS_EXPANDED ? TVE_EXPAND : TVE_COLLAPSE);
  if (mask & TVIS_DROPHILITED) {
    if (state & TVIS_DROPHILITED) return SelectDropTarget(handle);
    if (GetDropHilightItem() == handle) return SelectDropTarget(nullptr);
  }
  return TRUE;
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM handle) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || IsSentinel(handle)) return FALSE;
  if (HTREEITEM old = GetDropHilightItem()) {
    Item(old)->setData(0, Qt::BackgroundRole, QVariant());
    Item(old)->setData(0, Qt::ForegroundRole, QVariant());
  }
  tree->setProperty(kDropItem, QVariant::fromValue(static_cast<void*>(handle)));
  if (handle) {
    Item(handle)->setBackground(0, tree->palette().brush(QPalette::Highlight));
    Item(handle)->setForeground(0, tree->palette().brush(QPalette::HighlightedText));
  }
  return TRUE;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return nullptr;
  auto* handle = static_cast<_TREEITEM*>(tree->property(kDropItem).value<void*>());
  // An item deleted since is no longer highlighted.
  for (QTreeWidgetItemIterator it(tree); handle && *it; ++it)
    if (Handle(*it) == handle) return handle;
  return nullptr;
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const {
  UINT where = TVHT_NOWHERE;
  HTREEITEM found = nullptr;
  if (QTreeWidget* tree = Tree(GetSafeHwnd())) {
    const QRect area = tree->viewport()->rect();
    const QPoint at(point.x, point.y);
    if (at.y() < area.top()) where = TVHT_ABOVE;
    else if (at.y() > area.bottom()) where = TVHT_BELOW;
    else if (at.x() < area.left()) where = TVHT_TOLEFT;
    else if (at.x() > area.right()) where = TVHT_TORIGHT;
    else if (QTreeWidgetItem* item = tree->itemAt(at)) {
      found = Handle(item);
      const QRect rect = tree->visualItemRect(item);
      int x = rect.left();
      if (at.x() < x) {
        where = TVHT_ONITEMINDENT;
      } else {
        if (item->data(0, Qt::CheckStateRole).isValid()) {
          const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree) +
                          2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree);
          if (at.x() < x + box) where = TVHT_ONITEMSTATEICON;
          x += box;
        }
        if (where == TVHT_NOWHERE && !item->icon(0).isNull()) {
          if (at.x() < x + tree->iconSize().width()) where = TVHT_ONITEMICON;
          x += tree->iconSize().width();
        }
        if (where == TVHT_NOWHERE) {
          const int textEnd = x + tree->fontMetrics().horizontalAdvance(item->text(0)) + 8;
          where = at.x() < textEnd ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
        }
      }
    }
  }
  if (flags) *flags = where;
  return found;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM handle) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !handle || IsSentinel(handle)) return FALSE;
  const QSignalBlocker quiet(tree);
  for (QTreeWidgetItem* up = Item(handle)->parent(); up; up = up->parent()) up->setExpanded(true);
  tree->scrollToItem(Item(handle));
  return TRUE;
}

void CTreeCtrl::SetRedraw(BOOL redraw) {
  if (QTreeWidget* tree = Tree(GetSafeHwnd())) tree->setUpdatesEnabled(redraw);
}

BOOL CTreeCtrl::EditLabel(HTREEITEM handle) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !handle || IsSentinel(handle) || !tree->property(kEditLabels).toBool()) return FALSE;
  if (!dynamic_cast<CLabelDelegate*>(tree->itemDelegate())) tree->setItemDelegate(new CLabelDelegate(tree, GetDlgCtrlID()));
  QTreeWidgetItem* item = Item(handle);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  tree->scrollToItem(item);
  tree->editItem(item, 0);
  return IsEditingLabel();
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL cancel) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QLineEdit* editor = LabelEditor(tree);
  if (!editor) return FALSE;
  auto* delegate = tree->itemDelegate();
  if (!cancel) Q_EMIT delegate->commitData(editor);
  Q_EMIT delegate->closeEditor(editor, cancel ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::NoHint);
  return TRUE;
}

bool CTreeCtrl::IsEditingLabel() const { return LabelEditor(Tree(GetSafeHwnd())) != nullptr; }

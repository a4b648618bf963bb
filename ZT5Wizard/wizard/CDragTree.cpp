#include "wizard/CDragTree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/gdi/CIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MsgMap.h"

namespace {

QTreeWidgetItem* Item(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
bool IsMarker(HTREEITEM item) { return !item || item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST; }

constexpr UINT kCut = 0x4, kKeptStates = 0xF01C;
// Room for the item's icon left of its text.
constexpr int kIconRoom = 18;

}  // namespace

// Presses, moves and releases of the left button over the tree's items.
class CDragTreeMouse : public QObject {
public:
  CDragTreeMouse(CDragTree& tree, QWidget* viewport) : m_tree(tree) { viewport->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const POINT at{mouse->position().toPoint().x(), mouse->position().toPoint().y()};
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      m_pressed = mouse->position().toPoint();
      m_item = m_tree.HitTest(at);
      return false;
    }
    if (type == QEvent::MouseMove) {
      const bool down = mouse->buttons() & Qt::LeftButton;
      if (m_tree.IsDragging()) {
        m_tree.DragOver(at, down);
        return true;
      }
      if (down && m_item && (mouse->position().toPoint() - m_pressed).manhattanLength() >= QApplication::startDragDistance()) {
        m_tree.BeginDrag(m_item, POINT{m_pressed.x(), m_pressed.y()});
        m_item = nullptr;
        return m_tree.IsDragging();
      }
      return false;
    }
    m_item = nullptr;
    if (mouse->button() != Qt::LeftButton || !m_tree.IsDragging()) return false;
    m_tree.Drop(at);
    return true;
  }

private:
  CDragTree& m_tree;
  QPoint m_pressed;
  HTREEITEM m_item = nullptr;
};

BEGIN_MESSAGE_MAP(CDragTree, CTreeCtrl)
ON_MESSAGE(CDragTree::UM_SHOWDRAGIMAGE, OnShowDragImage)
END_MESSAGE_MAP()

CDragTree::CDragTree() = default;
CDragTree::~CDragTree() = default;

void CDragTree::WatchMouse() {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree || m_mouse) return;
  // The tree's own dragging would move items behind the derived tree's back.
  tree->setDragDropMode(QAbstractItemView::NoDragDrop);
  m_mouse = std::make_unique<CDragTreeMouse>(*this, tree->viewport());
}

bool CDragTree::CanDrop(HTREEITEM, HTREEITEM, HTREEITEM) { return true; }

HTREEITEM CDragTree::ParentOf(HTREEITEM item) const {
  const HTREEITEM parent = GetParentItem(item);
  return parent ? parent : TVI_ROOT;
}

HTREEITEM CDragTree::GetPrevSiblingItem(HTREEITEM item) const {
  QTreeWidgetItem* self = Item(item);
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  QTreeWidgetItem* parent = self->parent();
  const int index = parent ? parent->indexOfChild(self) : tree->indexOfTopLevelItem(self);
  if (index <= 0) return nullptr;
  return Handle(parent ? parent->child(index - 1) : tree->topLevelItem(index - 1));
}

RECT CDragTree::RowOf(HTREEITEM item) const {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  const QRect row = tree ? tree->visualItemRect(Item(item)) : QRect();
  return RECT{row.left(), row.top(), row.right() + 1, row.bottom() + 1};
}

CDragTree::SDropPlace CDragTree::DropPlace(HTREEITEM target, POINT point) const {
  const RECT row = RowOf(target);
  if (point.x > row.right - (row.right - row.left) / 3) return {target, TVI_FIRST};
  const HTREEITEM previous = GetPrevSiblingItem(target);
  const SDropPlace before{ParentOf(target), previous ? previous : TVI_FIRST};
  const SDropPlace after{ParentOf(target), target};
  if (ParentOf(target) != ParentOf(m_dragged)) return point.y < row.top + (row.bottom - row.top) / 2 ? before : after;
  // Among its own siblings the dragged item goes before a later one when dragged upwards.
  for (HTREEITEM sibling = target; sibling; sibling = GetNextSiblingItem(sibling))
    if (sibling == m_dragged) return before;
  return after;
}

std::vector<HTREEITEM> CDragTree::SavedLevel(HTREEITEM item) {
  if (!CollapseSiblingsOnDrag()) return {item};
  std::vector<HTREEITEM> level;
  const HTREEITEM parent = GetParentItem(item);
  for (HTREEITEM sibling = parent ? GetChildItem(parent) : GetRootItem(); sibling; sibling = GetNextSiblingItem(sibling))
    level.push_back(sibling);
  return level;
}

void CDragTree::BeginDrag(HTREEITEM item, POINT point) {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (m_dragging || !tree || !item) return;
  SetFocus();
  if (!CanDrag(item)) return;
  const RECT text = RowOf(item);
  m_expanded.clear();
  for (HTREEITEM each : SavedLevel(item)) {
    m_expanded.emplace_back(each, IsExpanded(each) != FALSE);
    if (CollapseSiblingsOnDrag()) Expand(each, TVE_COLLAPSE);
  }
  SetItemState(item, kCut, kCut);
  {
    const QSignalBlocker quiet(tree);
    tree->clearSelection();
  }
  m_dragged = item;
  m_dragging = true;
  tree->viewport()->grabMouse();
  auto images = std::make_unique<CImageList>();
  const QImage picture = tree->viewport()->grab(tree->visualItemRect(Item(item))).toImage();
  images->Create(picture.width(), picture.height(), ILC_COLOR32 | ILC_MASK, 1, 0);
  HICON icon = CreateIconFromPicture(picture);
  images->Add(icon);
  DestroyIcon(icon);
  m_dragger.BeginDrag(images.release(), CSize(point.x - (text.left - kIconRoom), point.y - text.top), 0);
  PostMessage(UM_SHOWDRAGIMAGE);
}

void CDragTree::DragOver(POINT point, bool buttonDown) {
  if (!m_dragging) return;
  if (!buttonDown) {
    Drop(point);
    return;
  }
  m_dragger.DragLeave(this);
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  UINT where = 0;
  const HTREEITEM target = HitTest(point, &where);
  {
    // The parent hears nothing of the selections a drag makes.
    const QSignalBlocker quiet(tree);
    if (target && (where & TVHT_ONITEM)) {
      const SDropPlace place = DropPlace(target, point);
      if (CanDrop(place.parent, place.after, m_dragged)) {
        tree->clearSelection();
        SelectItem(target);
      }
    } else {
      tree->clearSelection();
    }
  }
  tree->viewport()->update();
  PostMessage(UM_SHOWDRAGIMAGE);
}

void CDragTree::Drop(POINT point) {
  if (!m_dragging) return;
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  m_dragger.DragLeave(this);
  m_dragger.EndDrag();
  SetItemState(m_dragged, 0, kCut);
  for (const auto& [item, expanded] : m_expanded)
    if (expanded) Expand(item, TVE_EXPAND);
  m_expanded.clear();
  HTREEITEM result = nullptr;
  UINT where = 0;
  if (const HTREEITEM target = HitTest(point, &where); target && target != m_dragged) {
    const SDropPlace place = DropPlace(target, point);
    result = CanDrop(place.parent, place.after, m_dragged) ? MoveItem(m_dragged, place.parent, place.after) : m_dragged;
  } else if (target) {
    result = m_dragged;
  }
  const HTREEITEM dragged = m_dragged;
  m_dragging = false;
  m_dragged = nullptr;
  if (tree) tree->viewport()->releaseMouse();
  if (result) SelectItem(result);
  OnDragEnd(result, result && result != dragged);
}

HTREEITEM CDragTree::MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
  const CString text = GetItemText(item);
  int image = 0, selectedImage = 0;
  GetItemImage(item, image, selectedImage);
  const UINT state = GetItemState(item, kKeptStates | TVIS_EXPANDED);
  const bool expanded = IsExpanded(item) != FALSE;
  const DWORD_PTR data = GetItemData(item);
  const HTREEITEM made = InsertItem(text, image, selectedImage, IsMarker(parent) ? TVI_ROOT : parent, after);
  if (!made) return nullptr;
  while (const HTREEITEM child = GetChildItem(item))
    if (!MoveItem(child, made, TVI_LAST)) return nullptr;
  DeleteItem(item);
  SetItemState(made, state & kKeptStates, kKeptStates);
  if (expanded) Expand(made, TVE_EXPAND);
  SetItemData(made, data);
  return made;
}

LRESULT CDragTree::OnShowDragImage(WPARAM, LPARAM) {
  if (!m_dragging) return 0;
  if (QWidget* tree = GetSafeHwnd()) tree->repaint();
  m_dragger.DragEnter(this);
  return 0;
}

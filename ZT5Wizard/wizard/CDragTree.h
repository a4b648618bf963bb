#pragma once
// A tree whose items the user rearranges with the mouse: an item is dragged with its branch and
// dropped before or after another item, or on the right third of its row into it as its first
// child. A derived tree decides what may be dragged and where it may go, and moves its own data.
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/DragList.h"
#include "platform/ui/TreeCtrl.h"

class QObject;

class ZT5WIZARD_API CDragTree : public CTreeCtrl {
public:
  // Shows the drag image over the repainted tree.
  static constexpr UINT UM_SHOWDRAGIMAGE = 0x090A;

  // Where a drop puts the dragged item: under the parent (TVI_ROOT at the top) after the item
  // (TVI_FIRST for the first place).
  struct SDropPlace {
    HTREEITEM parent;
    HTREEITEM after;
  };

  CDragTree();
  ~CDragTree() override;
  // Follows the mouse over the tree a template made; call once the tree is attached.
  void WatchMouse();

  virtual bool CollapseSiblingsOnDrag() { return true; }
  virtual bool CanDrop(HTREEITEM parent, HTREEITEM after, HTREEITEM dragged);
  virtual bool CanDrag(HTREEITEM) { return true; }
  // After every drop: the item that holds the dragged one now (null for a drop off every item),
  // and whether it is a new item.
  virtual void OnDragEnd(HTREEITEM, bool) {}
  // Moves the item with its branch; the new item, or null when an insertion failed.
  virtual HTREEITEM MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after);

  // The drag as the mouse drives it, in the tree's client coordinates.
  void BeginDrag(HTREEITEM item, POINT point);
  void DragOver(POINT point, bool buttonDown);
  void Drop(POINT point);
  bool IsDragging() const { return m_dragging; }
  SDropPlace DropPlace(HTREEITEM target, POINT point) const;
  // Null for the first of its siblings.
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;

protected:
  LRESULT OnShowDragImage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  HTREEITEM ParentOf(HTREEITEM item) const;
  // The items at the dragged item's level, or the item alone.
  std::vector<HTREEITEM> SavedLevel(HTREEITEM item);
  // The row of the item in client coordinates.
  RECT RowOf(HTREEITEM item) const;

  bool m_dragging = false;
  CDragger m_dragger;
  HTREEITEM m_dragged = nullptr;
  std::vector<std::pair<HTREEITEM, bool>> m_expanded;
  std::unique_ptr<QObject> m_mouse;
};

#pragma once
// A report list whose items the user drags onto an item of another such list of the same dialog,
// or of itself. The drag holds the mouse: a picture of the dragged items follows the pointer,
// the item under it in the list under it is highlighted, and the cursor is the arrow where a drop
// is possible and the "no" cursor elsewhere. What a drag means is left to six hooks; the lists
// know their dialog through IFieldDragOwner.
#include <memory>
#include <vector>

#include "platform/ui/Cursor.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"

class QObject;

class IFieldDragOwner {
public:
  virtual ~IFieldDragOwner() = default;
  // Both lists of the dialog go into drag mode, or out of it.
  virtual void SetListsDragMode(bool on) = 0;
  virtual void RefreshOK() = 0;
};

class CFieldDragList : public CListCtrl {
public:
  explicit CFieldDragList(IFieldDragOwner* owner);
  ~CFieldDragList() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  // On: the selected items are no longer selected (kept in the saved selection) and rows are
  // selected whole; off: neither.
  void SetDragMode(bool on);
  bool IsDragMode() const { return m_dragMode; }
  // The selected items' labels as the list shows them, on green that is transparent; the hot
  // spot is the cursor's place within it. Null when nothing can be made.
  CImageList* CreateSelectionDragImage(CPoint& hotSpot);

  int GetDragItem() const { return m_dragItem; }
  int GetDropItem() const { return m_dropItem; }
  CFieldDragList* GetTargetList() const { return m_target; }
  bool IsDragging() const { return m_dragging; }

  // The steps of a drag, as the list's mouse messages run them: the begin-drag notice (the
  // point in client coordinates), then moves and the release with the pointer in screen
  // coordinates and the Shift and Ctrl bits of the keys.
  void BeginDrag(int item, CPoint point);
  void DragMove(CPoint screen, UINT keys);
  void DragEnd(CPoint screen, UINT keys);

  // The hooks, asked of the list the drag started in (CanBeginDrag, CanDropOutside,
  // OnDropOutside) or of the target (CanAcceptFrom, OnDropFrom, SetDropHighlight).
  virtual bool CanBeginDrag() { return true; }
  virtual bool CanDropOutside(UINT) { return true; }
  virtual bool CanAcceptFrom(CFieldDragList*, UINT) { return true; }
  virtual void OnDropOutside(UINT keys) = 0;
  virtual void OnDropFrom(CFieldDragList* source, UINT keys) = 0;
  virtual void SetDropHighlight(int, bool) {}

protected:
  LRESULT OnReflectedNotify(WPARAM, LPARAM lParam);
  IFieldDragOwner* m_owner;
  bool m_columnsSet = false;

private:
  class CMouse;
  bool CanDrop(UINT keys);
  void Highlight(CFieldDragList* list, int item, bool on);

  bool m_dragMode = false, m_dragging = false;
  HCURSOR m_savedCursor = nullptr;
  std::unique_ptr<CImageList> m_image;
  std::vector<int> m_savedSelection;
  int m_dragItem = -1, m_dropItem = -1;
  CFieldDragList* m_target = nullptr;
  std::unique_ptr<QObject> m_mouse;
  DECLARE_MESSAGE_MAP()
};

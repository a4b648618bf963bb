#pragma once
// A report list whose rows the user reorders by dragging them inside the list, with the row's
// picture under the pointer; and a helper that shows a dragged picture over windows.
#include <memory>

#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"

class QObject;

// Posted to itself while a row is dragged, so that the picture follows once the list has drawn.
constexpr UINT WM_DRAGLIST_CONTINUE = 0x90A;

class CDragList : public CListCtrl {
public:
  explicit CDragList(bool enableDrag = true);
  ~CDragList() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  BOOL SubclassWindow(HWND widget);
  bool IsDragging() const { return m_dragging; }
  void EnableDrag(bool enable) { m_enableDrag = enable; }

  // Shows the picture where the pointer is.
  void ContinueDrag();
  // Points in client coordinates.
  virtual void DoMouseMove(CPoint point);
  virtual void DoMouseUp(CPoint point);
  // Moves row `from` to `to` (the row count for the end) with its texts, picture and data.
  virtual void EndDrag(int to, int from);

  void BeginRowDrag(int item, CPoint start);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  class CMouse;
  void Watch();

  bool m_enableDrag;
  bool m_dragging = false;
  int m_dragItem = -1;
  std::unique_ptr<CImageList> m_dragImage;
  std::unique_ptr<QObject> m_mouse;
};

// A picture dragged over windows with the common image-list drag: entered and left once each in
// turn; the drag's end frees the picture.
class CDragger {
public:
  ~CDragger();
  // Takes the image list over.
  BOOL BeginDrag(CImageList* images, CSize hotSpot, DWORD value);
  void DragEnter(CWnd* window);
  void DragLeave(CWnd* window);
  void EndDrag();
  DWORD GetValue() const { return m_value; }
  bool IsDragging() const { return m_images != nullptr; }
  bool IsEntered() const { return m_entered; }

private:
  std::unique_ptr<CImageList> m_images;
  DWORD m_value = 0;
  bool m_entered = false;
};

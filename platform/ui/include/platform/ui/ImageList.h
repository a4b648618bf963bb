#pragma once
// A row of same-sized pictures that lists, trees and tabs draw by index. The list keeps copies of
// the icons and bitmaps it is given, so the caller may destroy them afterwards.
//
// The drag operations show one picture of a list in a frameless window that follows the pointer,
// over the whole desktop: BeginDrag picks it, DragEnter shows it, DragMove moves it, DragLeave
// and DragShowNolock(FALSE) hide it, EndDrag ends the drag. One drag runs at a time.
#include <vector>

#include <QImage>

#include "platform/Types.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiGeometry.h"

class QWidget;
using HWND = QWidget*;

// No colour of a bitmap becomes transparent.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr UINT ILC_COLOR8 = 0x8, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20, ILC_MASK = 0x1;

class CDC;
constexpr UINT ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1;
constexpr UINT ILCF_MOVE = 0x0;

class CImageList {
public:
  // Pictures of cx x cy pixels; the colour flags and the growth are not needed here.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // Pictures cut from a strip of cx pixels each, from a bitmap resource along the resource chain;
  // pixels of the mask colour are transparent. FALSE when the bitmap is missing.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  // The new picture's index, -1 without an icon or before Create.
  int Add(HICON icon);
  // The bitmap scaled to the list's size; its pixels of the mask colour become transparent.
  int Add(const CBitmap* bitmap, COLORREF mask);
  // The pictures after it move down one place; -1 empties the list.
  BOOL Remove(int index);
  // The source's picture over the destination's; the source keeps it. FALSE outside the list.
  BOOL Copy(int destination, int source, UINT flags = ILCF_MOVE);
  // One picture with its top left corner at the point, its transparent part left out
  // (ILD_TRANSPARENT and ILD_NORMAL draw alike). FALSE outside the list.
  BOOL Draw(CDC* dc, int index, POINT point, UINT style) const;
  int GetImageCount() const { return int(m_images.size()); }
  // Null outside the list.
  const QImage* GetImage(int index) const;
  int Width() const { return m_cx; }
  int Height() const { return m_cy; }
  // Whether Create made the list.
  bool IsCreated() const { return m_cx > 0; }

  // The picture dragged, with the pointer at `hotSpot` within it; false outside the list.
  BOOL BeginDrag(int image, CPoint hotSpot);
  // Shows the picture at the point (screen coordinates: the lock window is the desktop, null).
  static BOOL DragEnter(HWND lock, CPoint point);
  static BOOL DragMove(CPoint point);
  static BOOL DragShowNolock(BOOL show);
  static BOOL DragLeave(HWND lock);
  static void EndDrag();
  // The window showing the dragged picture, null outside a drag (for tests).
  static QWidget* DragWindow();

private:
  int m_cx = 0, m_cy = 0;
  std::vector<QImage> m_images;
};

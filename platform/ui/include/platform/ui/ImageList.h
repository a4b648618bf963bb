#pragma once
// A row of same-sized pictures that lists, trees and tabs draw by index. The list keeps copies of
// the icons it is given, so the caller may destroy them afterwards.
#include <vector>

#include <QImage>

#include "platform/Types.h"
#include "platform/gdi/CIcon.h"

constexpr UINT ILC_COLOR8 = 0x8, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20, ILC_MASK = 0x1;

class CDC;
constexpr UINT ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1;

class CImageList {
public:
  // Pictures of cx x cy pixels; the colour flags and the growth are not needed here.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // Pictures cut from a strip of cx pixels each, from a bitmap resource along the resource chain;
  // pixels of the mask colour are transparent. FALSE when the bitmap is missing.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  // The new picture's index, -1 without an icon or before Create.
  int Add(HICON icon);
  // One picture with its top left corner at the point, its transparent part left out
  // (ILD_TRANSPARENT and ILD_NORMAL draw alike). FALSE outside the list.
  BOOL Draw(CDC* dc, int index, POINT point, UINT style) const;
  int GetImageCount() const { return int(m_images.size()); }
  // Null outside the list.
  const QImage* GetImage(int index) const;
  int Width() const { return m_cx; }
  int Height() const { return m_cy; }

private:
  int m_cx = 0, m_cy = 0;
  std::vector<QImage> m_images;
};

#pragma once
// A row of same-sized pictures that lists, trees and tabs draw by index. The list keeps copies of
// the icons it is given, so the caller may destroy them afterwards.
#include <vector>

#include <QImage>

#include "platform/Types.h"
#include "platform/gdi/CIcon.h"

constexpr UINT ILC_COLOR8 = 0x8, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20, ILC_MASK = 0x1;

class CImageList {
public:
  // Pictures of cx x cy pixels; the colour flags and the growth are not needed here.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // The new picture's index, -1 without an icon or before Create.
  int Add(HICON icon);
  int GetImageCount() const { return int(m_images.size()); }
  // Null outside the list.
  const QImage* GetImage(int index) const;
  int Width() const { return m_cx; }
  int Height() const { return m_cy; }

private:
  int m_cx = 0, m_cy = 0;
  std::vector<QImage> m_images;
};

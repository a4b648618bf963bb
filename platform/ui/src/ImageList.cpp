#include "platform/ui/ImageList.h"

#include "platform/ResModule.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/FrameControls.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0) return FALSE;
  m_cx = cx;
  m_cy = cy;
  m_images.clear();
  return TRUE;
}

int CImageList::Add(HICON icon) {
  if (!icon || m_cx <= 0) return -1;
  m_images.push_back(icon->Picture().scaled(m_cx, m_cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return GetImageCount() - 1;
}

const QImage* CImageList::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? &m_images[size_t(index)] : nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int, COLORREF mask) {
  QImage strip;
  const LPCWSTR name = MAKEINTRESOURCEW(bitmapId);
  if (cx <= 0 || !LoadResourceImage(AfxFindResourceHandle(name, RT_BITMAP), name, RT_BITMAP, strip)) return FALSE;
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  m_cx = cx;
  m_cy = strip.height();
  m_images.clear();
  for (int x = 0; x + cx <= strip.width(); x += cx) m_images.push_back(strip.copy(x, 0, cx, m_cy));
  return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT) const {
  const QImage* image = GetImage(index);
  if (!dc || !image) return FALSE;
  DrawPicturePixels(dc, point.x, point.y, *image);
  return TRUE;
}

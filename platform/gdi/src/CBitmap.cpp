#include "platform/gdi/CBitmap.h"

#include "platform/gdi/Image.h"
#include "platform/gdi/ResourceImages.h"

bool CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) { return CreateBitmap(width, height); }

// New bitmaps are black, as compatible bitmaps of the screen are.
bool CBitmap::CreateBitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > Gdiplus::Image::kMaxSide || height > Gdiplus::Image::kMaxSide ||
      int64_t(width) * height > Gdiplus::Image::kMaxPixels)
    return created(false);
  m_pixels = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  if (m_pixels.isNull()) return created(false);
  m_pixels.fill(Qt::black);
  return created(true);
}

bool CBitmap::CreateFromPixels(const QImage& pixels) {
  if (!CreateBitmap(pixels.width(), pixels.height())) return false;
  m_pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return created(!m_pixels.isNull());
}

bool CBitmap::LoadBitmap(LPCWSTR name) {
  QImage picture;
  return LoadResourceImage(nullptr, name, RT_BITMAP, picture) && CreateFromPixels(picture);
}

bool CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }

bool DeleteObject(HBITMAP bitmap) {
  delete bitmap;
  return bitmap != nullptr;
}

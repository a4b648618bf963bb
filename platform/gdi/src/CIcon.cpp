#include "platform/gdi/CIcon.h"

#include <memory>

namespace {

bool IsSet(QRgb pixel) { return (pixel & 0xFFFFFF) != 0; }

QImage CopyOf(HBITMAP bitmap) { return bitmap ? bitmap->Pixels().convertToFormat(QImage::Format_RGB32) : QImage(); }

HBITMAP NewBitmap(const QImage& pixels) {
  if (pixels.isNull()) return nullptr;
  auto bitmap = std::make_unique<CBitmap>();
  return bitmap->CreateFromPixels(pixels) ? bitmap.release() : nullptr;
}

}  // namespace

CIcon::CIcon(const ICONINFO& info)
    : m_icon(info.fIcon), m_hotSpot{LONG(info.xHotspot), LONG(info.yHotspot)}, m_mask(CopyOf(info.hbmMask)),
      m_color(CopyOf(info.hbmColor)) {}

QImage CIcon::Picture() const {
  const int width = m_mask.width(), height = m_color.isNull() ? m_mask.height() / 2 : m_mask.height();
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb colour = m_color.isNull() ? m_mask.pixel(x, y + height)
                          : m_color.valid(x, y) ? m_color.pixel(x, y)
                                                : 0;
      if (!IsSet(m_mask.pixel(x, y)) || IsSet(colour)) picture.setPixel(x, y, colour | 0xFF000000);
    }
  return picture;
}

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !info->hbmMask || info->hbmMask->Pixels().isNull()) return nullptr;
  return new CIcon(*info);
}

bool GetIconInfo(HICON icon, ICONINFO* info) {
  if (!icon || !info) return false;
  info->fIcon = icon->IsIcon();
  info->xHotspot = DWORD(icon->HotSpot().x);
  info->yHotspot = DWORD(icon->HotSpot().y);
  info->hbmMask = NewBitmap(icon->Mask());
  info->hbmColor = NewBitmap(icon->Color());
  return info->hbmMask != nullptr;
}

bool DestroyIcon(HICON icon) {
  delete icon;
  return icon != nullptr;
}

bool DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

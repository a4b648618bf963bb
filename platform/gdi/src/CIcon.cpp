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

HICON CreateIconFromPicture(const QImage& picture, bool icon, DWORD x, DWORD y) {
  const QImage colour = picture.convertToFormat(QImage::Format_ARGB32);
  QImage mask(colour.size(), QImage::Format_RGB32);
  QImage plane(colour.size(), QImage::Format_RGB32);
  for (int row = 0; row < colour.height(); ++row)
    for (int column = 0; column < colour.width(); ++column) {
      const QRgb pixel = colour.pixel(column, row);
      const bool opaque = qAlpha(pixel) >= 128;
      mask.setPixel(column, row, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      plane.setPixel(column, row, opaque ? (pixel | 0xFF000000u) : qRgb(0, 0, 0));
    }
  CBitmap maskBitmap, colourBitmap;
  if (!maskBitmap.CreateFromPixels(mask) || !colourBitmap.CreateFromPixels(plane)) return nullptr;
  ICONINFO info;
  info.fIcon = icon ? TRUE : FALSE;
  info.xHotspot = x;
  info.yHotspot = y;
  info.hbmMask = &maskBitmap;
  info.hbmColor = &colourBitmap;
  return CreateIconIndirect(&info);
}

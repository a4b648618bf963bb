#include "platform/gdi/Bitmap.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace Gdiplus {

namespace {
bool withinLimit(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
         width * height <= Image::kMaxPixels;
}
}  // namespace

Bitmap::Bitmap(int32_t width, int32_t height, PixelFormat) {
  if (!withinLimit(width, height)) {
    m_status = width > 0 && height > 0 ? OutOfMemory : InvalidParameter;
    return;
  }
  QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
  if (pixels.isNull()) {
    m_status = OutOfMemory;
    return;
  }
  pixels.fill(Qt::transparent);
  setPixels(std::move(pixels));
  SetResolution(96, 96);
}

Bitmap::Bitmap(const WCHAR* filename, BOOL icm) : Image(filename, icm) { rasteriseMetafile(); }

Bitmap::Bitmap(IStream* stream, BOOL icm) : Image(stream, icm) { rasteriseMetafile(); }

// A metafile that cannot be played is a broken picture, not an empty one.
void Bitmap::rasteriseMetafile() {
  if (m_kind != Kind::Metafile) return;
  QImage pixels = Render(0, 0);
  if (pixels.isNull()) m_status = GenericError;
  setPixels(std::move(pixels));
}

Bitmap::Bitmap(const QImage& pixels) {
  if (pixels.isNull() || !withinLimit(pixels.width(), pixels.height())) {
    m_status = InvalidParameter;
    return;
  }
  setPixels(pixels.format() == QImage::Format_ARGB32_Premultiplied ? pixels
                                                                   : pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  if (pixels.dotsPerMeterX() <= 0) SetResolution(96, 96);
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL icm) { return new Bitmap(filename, icm); }
Bitmap* Bitmap::FromStream(IStream* stream, BOOL icm) { return new Bitmap(stream, icm); }

Bitmap* Bitmap::FromHICON(HICON icon) { return new Bitmap(icon ? icon->Picture() : QImage()); }

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap) {
  if (!bitmap) return setStatus(InvalidParameter);
  *bitmap = nullptr;
  if (m_pixels.isNull()) return setStatus(InvalidParameter);
  QImage pixels(m_pixels.size(), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(QColor(background.GetR(), background.GetG(), background.GetB(), background.GetA()));
  QPainter(&pixels).drawImage(0, 0, m_pixels);
  auto made = std::make_unique<CBitmap>();
  if (!made->CreateFromPixels(pixels)) return setStatus(OutOfMemory);
  *bitmap = made.release();
  return Ok;
}

Status Bitmap::GetPixel(int32_t x, int32_t y, Color* color) const {
  if (!color || !m_pixels.valid(x, y)) return setStatus(InvalidParameter);
  const QColor c = m_pixels.pixelColor(x, y);
  *color = Color(BYTE(c.alpha()), BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
  return Ok;
}

Status Bitmap::SetPixel(int32_t x, int32_t y, const Color& color) {
  if (!m_pixels.valid(x, y)) return setStatus(InvalidParameter);
  m_pixels.setPixelColor(x, y, QColor(color.GetR(), color.GetG(), color.GetB(), color.GetA()));
  return Ok;
}

Status Bitmap::SetResolution(REAL dpiX, REAL dpiY) {
  if (!(dpiX > 0) || !(dpiY > 0)) return setStatus(InvalidParameter);
  m_pixels.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
  m_pixels.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
  m_dpiX = dpiX, m_dpiY = dpiY;
  return Ok;
}

}  // namespace Gdiplus

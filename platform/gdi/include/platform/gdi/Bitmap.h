#pragma once
// A raster picture in premultiplied 32-bit ARGB; a Graphics made from it draws into its pixels.
#include "platform/gdi/CIcon.h"
#include "platform/gdi/Image.h"

namespace Gdiplus {

class Bitmap : public Image {
public:
  Bitmap(int32_t width, int32_t height, PixelFormat format = PixelFormat32bppARGB);
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  explicit Bitmap(const QImage& pixels);
  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // The picture an icon shows; InvalidParameter status for a null icon.
  static Bitmap* FromHICON(HICON icon);
  Image* Clone() const override { return new Bitmap(*this); }

  Status GetPixel(int32_t x, int32_t y, Color* color) const;
  Status SetPixel(int32_t x, int32_t y, const Color& color);
  Status SetResolution(REAL dpiX, REAL dpiY);
  // A new GDI bitmap, owned by the caller, of the pixels drawn over the background colour.
  Status GetHBITMAP(const Color& background, HBITMAP* bitmap);
  // The pixels a Graphics on this bitmap draws into.
  QImage& PixelsForDrawing() { return m_pixels; }

private:
  void rasteriseMetafile();
};

}  // namespace Gdiplus

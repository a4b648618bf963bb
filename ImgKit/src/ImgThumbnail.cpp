#include "ImgThumbnail.h"

#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"

namespace imgkit {

CBitmap* ThumbnailBitmap(Gdiplus::Image* picture, int width, int height, const CRect& place, const COLORREF* background) {
  if (!picture || width <= 0 || height <= 0 || place.IsRectEmpty()) return nullptr;
  std::unique_ptr<Gdiplus::Image> thumbnail(picture->GetThumbnailImage(UINT(place.Width()), UINT(place.Height())));
  CDC dc(nullptr);
  auto bitmap = std::make_unique<CBitmap>();
  if (!thumbnail || !dc.CreateCompatibleDC(nullptr) || !bitmap->CreateCompatibleBitmap(&dc, width, height)) return nullptr;
  dc.SelectObject(bitmap.get());
  {
    Gdiplus::Graphics graphics(&dc);
    if (background) {
      Gdiplus::Color colour;
      colour.SetFromCOLORREF(*background);
      Gdiplus::SolidBrush fill(colour);
      graphics.FillRectangle(&fill, Gdiplus::RectF(0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height)));
    }
    graphics.DrawImage(thumbnail.get(), Gdiplus::RectF(Gdiplus::REAL(place.left), Gdiplus::REAL(place.top),
                                                       Gdiplus::REAL(place.Width()), Gdiplus::REAL(place.Height())));
  }
  return bitmap.release();
}

}  // namespace imgkit

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

// The transparent pixels become transparent in a copy, which is drawn over the device as it is:
// nothing of the device has to be read back, so the same works on a screen, a printer and a
// metafile.
void DrawTransparentBitmap(CDC* dc, CBitmap* bitmap, int x, int y, COLORREF transparent) {
  if (!dc || !bitmap || bitmap->Pixels().isNull()) return;
  QImage pixels = bitmap->Pixels().convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)) & 0xFFFFFF;
  for (int row = 0; row < pixels.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(row));
    for (int column = 0; column < pixels.width(); ++column)
      if ((line[column] & 0xFFFFFF) == key) line[column] = 0;
  }
  POINT at{x, y};
  dc->LPtoDP(&at);
  Gdiplus::Bitmap picture(pixels);
  Gdiplus::Graphics graphics(dc);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  graphics.DrawImage(&picture, Gdiplus::REAL(at.x), Gdiplus::REAL(at.y), Gdiplus::REAL(pixels.width()),
                     Gdiplus::REAL(pixels.height()));
}

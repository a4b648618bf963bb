#pragma once
// A GDI bitmap: 32-bit pixels a memory device context draws into when it selects it.
#include <QImage>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

class CBitmap : public CGdiObject {
public:
  CBitmap() : CGdiObject(Kind::Bitmap) {}
  // Refused (false) above the picture limit of Gdiplus::Image.
  bool CreateCompatibleBitmap(CDC* dc, int width, int height);
  bool CreateBitmap(int width, int height);
  // A bitmap holding a copy of the pixels; refused like the calls above.
  bool CreateFromPixels(const QImage& pixels);
  // The bitmap resource (PNG bytes) of that name along the resource chain; false when no module
  // has it or it does not decode.
  bool LoadBitmap(LPCWSTR name);
  bool LoadBitmap(UINT id);
  SIZE GetBitmapDimension() const { return SIZE{m_pixels.width(), m_pixels.height()}; }
  QImage& Pixels() { return m_pixels; }
  const QImage& Pixels() const { return m_pixels; }

private:
  QImage m_pixels;
};

// A bitmap handle the caller owns (made by the icon calls and Gdiplus::Bitmap::GetHBITMAP).
using HBITMAP = CBitmap*;
// Frees a bitmap handle; false for null.
bool DeleteObject(HBITMAP bitmap);

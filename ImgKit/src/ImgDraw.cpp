#include "ImgKit/ImgDraw.h"

#include "CXResBmp.h"
#include "ImgFit.h"
#include "ImgKit/CXImgConvHelper.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

namespace {

// Stretched into the rectangle, or fitted by the picture's own width and height.
bool DrawInto(Gdiplus::Image* image, CDC* dc, const CRect& rect, bool keepAspect, double width, double height) {
  CRect target = rect;
  if (keepAspect) {
    target = imgkit::FitCentred(rect, width, height);
    if (target.IsRectNull()) return false;
  }
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(image, Gdiplus::RectF(Gdiplus::REAL(target.left), Gdiplus::REAL(target.top),
                                           Gdiplus::REAL(target.Width()), Gdiplus::REAL(target.Height())));
  return true;
}

}  // namespace

bool g_fnDrawImage(CXImgConvHelper* picture, CDC* dc, const CRect& rect, bool keepAspect) {
  if (!picture || !dc || !picture->isOk()) return false;
  Gdiplus::Image* image = picture->getImg();
  Gdiplus::SizeF size;
  image->GetPhysicalDimension(&size);
  return DrawInto(image, dc, rect, keepAspect, size.Width, size.Height);
}

bool g_fnDrawLocalImage(const CString& path, CDC* dc, const CRect& rect, bool keepAspect) {
  CXImgConvHelper picture(path);
  return g_fnDrawImage(&picture, dc, rect, keepAspect);
}

bool g_fnDrawResImage(UINT id, CDC* dc, const CRect& rect, LPCWSTR type, HMODULE module, bool keepAspect) {
  CXResBmp picture;
  if (!dc || !picture.load(id, type, module)) return false;
  Gdiplus::Bitmap* bitmap = picture.GetBitmap();
  return DrawInto(bitmap, dc, rect, keepAspect, bitmap->GetWidth(), bitmap->GetHeight());
}

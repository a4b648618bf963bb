#include "ImgKit/ImgDraw.h"

#include "ImgFit.h"
#include "ImgKit/CXImgConvHelper.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

bool g_fnDrawImage(CXImgConvHelper* picture, CDC* dc, const CRect& rect, bool keepAspect) {
  if (!picture || !dc || !picture->isOk()) return false;
  Gdiplus::Image* image = picture->getImg();
  CRect target = rect;
  if (keepAspect) {
    Gdiplus::SizeF size;
    image->GetPhysicalDimension(&size);
    target = imgkit::FitCentred(rect, size.Width, size.Height);
    if (target.IsRectNull()) return false;
  }
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(image, Gdiplus::RectF(Gdiplus::REAL(target.left), Gdiplus::REAL(target.top),
                                           Gdiplus::REAL(target.Width()), Gdiplus::REAL(target.Height())));
  return true;
}

bool g_fnDrawLocalImage(const CString& path, CDC* dc, const CRect& rect, bool keepAspect) {
  CXImgConvHelper picture(path);
  return g_fnDrawImage(&picture, dc, rect, keepAspect);
}

// Pictures stored in project files reach the image library through the image provider that the
// engine holds: the first byte picks the stored picture type, the rest is the picture. Any bytes
// of any type are measured, made a thumbnail and drawn without a crash, a hang or an unbounded
// allocation, and a picture that measures has a width.
#include <cmath>

#include "FuzzQt.h"
#include "FuzzSupport.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/ImageProvider.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/Graphics.h"
#include "vlx/IPUImageProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  EnsureQtApplication();
  vlxpu::IPUImageProvider* provider = g_fnCreateImageProvider();
  const LONG key = provider->StoreImage(data + 1, DWORD(size - 1));
  IZtImage* image = provider->GetStoredImage(key, 1 + data[0] % IMG_TGA);
  FuzzCheck(image != nullptr, "a stored picture gave no image");
  double width = 0, height = 0;
  if (provider->GetNaturalSize(image, width, height))
    FuzzCheck(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0, "a measured picture has no extent");
  delete image->getThumbnail(32, 32, true, RGB(255, 255, 255));
  {
    Gdiplus::Bitmap canvas(32, 32);
    Gdiplus::Graphics graphics(&canvas);
    image->drawF(&graphics, Gdiplus::RectF(0, 0, 32, 32), 0);
  }
  provider->ReleaseImage(image);
  provider->Release();
  return 0;
}

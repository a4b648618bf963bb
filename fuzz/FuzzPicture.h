#pragma once
// How a program reads and shows a picture: read from a stream as a GDI+ picture, drawn through a
// GDI+ Graphics into a bitmap, and made a thumbnail, as previews show it.
#include <memory>
#include <vector>

#include "FuzzQt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"

inline std::unique_ptr<Gdiplus::Image> ReadPicture(const uint8_t* data, size_t size) {
  EnsureQtApplication();
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(data, data + size));
  std::unique_ptr<Gdiplus::Image> picture(Gdiplus::Image::FromStream(stream));
  stream->Release();
  return picture;
}

inline void ShowPicture(Gdiplus::Image* picture) {
  Gdiplus::Bitmap canvas(64, 64);
  {
    Gdiplus::Graphics graphics(&canvas);
    graphics.DrawImage(picture, Gdiplus::RectF(0, 0, 64, 64));
  }
  delete picture->GetThumbnailImage(64, 64);
}

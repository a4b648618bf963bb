#pragma once
// Decoding through Qt's image readers within the picture limit, and encoding through Qt's writers
// (BMP, JPEG, PNG, TIFF) or giflib (GIF).
#include <QImage>

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiplusTypes.h"

class CImageCodec {
public:
  // Encoder ids carry a fixed stamp and the encoder's number in Data1.
  enum Encoder : uint32_t { Bmp = 1, Jpeg = 2, Gif = 3, Tiff = 4, Png = 5 };
  static Gdiplus::CLSID Clsid(Encoder encoder);
  static bool Available(Encoder encoder);
  static Gdiplus::Status Decode(const std::vector<uint8_t>& bytes, QImage& out);
  static Gdiplus::Status Encode(const QImage& image, const Gdiplus::CLSID& clsid, std::vector<uint8_t>& out);

private:
  static bool encodeGif(const QImage& image, std::vector<uint8_t>& out);
};

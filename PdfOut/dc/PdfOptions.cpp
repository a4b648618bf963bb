// The options' conversion of image pixels by colour mode.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dc/PDFDC.h"

void CPdfOptions::SetImageCompression(bool on) {
  jpegLevel = on ? 1 : kFlateImages;
  faxCoding = on ? 2 : 0;
}

int CPdfOptions::GetComponents(bool grayOnly) const {
  return colorMode == 3 || colorMode == 4 || (colorMode == 2 && grayOnly) ? 1 : 3;
}

int CPdfOptions::Convert(const uint8_t* pixel, bool bgr, bool grayOnly, uint8_t* out) const {
  const uint8_t r = pixel[bgr ? 2 : 0], g = pixel[1], b = pixel[bgr ? 0 : 2];
  const auto gray = [&] {
    return static_cast<uint8_t>(std::clamp(std::floor(0.30 * r + 0.59 * g + 0.11 * b + 0.5), 0.0, 255.0));
  };
  switch (colorMode) {
    case 1:
      out[0] = 255 - r, out[1] = 255 - g, out[2] = 255 - b;
      return 3;
    case 2:
      if (grayOnly) {
        out[0] = 255 - r;
        return 1;
      }
      break;
    case 3: out[0] = gray(); return 1;
    case 4: out[0] = 255 - gray(); return 1;
    default: break;
  }
  out[0] = r, out[1] = g, out[2] = b;
  return 3;
}

void CPdfOptions::ConvertRow(const uint8_t* row, size_t pixels, bool bgr, bool grayOnly, std::vector<uint8_t>& out) const {
  out.resize(pixels * GetComponents(grayOnly));
  uint8_t* at = out.data();
  for (size_t i = 0; i < pixels; ++i) at += Convert(row + 3 * i, bgr, grayOnly, at);
}

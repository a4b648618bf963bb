#pragma once
// Device-independent bitmaps inside metafile records: BITMAPINFOHEADER, palette and pixel rows,
// every size checked against the record before anything is allocated.
#include <QImage>

#include <cstddef>
#include <cstdint>

class CDib {
public:
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;
  static constexpr int kMaxSide = 32768;
  // The bitmap of `bmi` (header and palette) and `bits`, top row first. 32-bit pixels are taken
  // as premultiplied alpha when `alpha` is set, else as opaque. False for anything malformed or
  // unsupported (compressed bitmaps other than bit fields).
  static bool Read(const uint8_t* bmi, size_t bmiSize, const uint8_t* bits, size_t bitsSize, bool alpha, QImage& out);
};

#pragma once
// A device-independent bitmap of 24-bit pixels, the form that PCX and TGA pictures are converted
// to before Qt reads them. Rows are stored bottom-up, blue-green-red, without padding.
#include <cstdint>
#include <vector>

#include "platform/Stream.h"
#include "platform/Types.h"

class CXDib {
public:
  // The largest picture our own readers accept, in pixels.
  static constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

  // False when the size is empty or above the limit; the pixels are then zero-filled.
  bool Create(uint32_t width, uint32_t height);
  uint32_t Width() const { return m_width; }
  uint32_t Height() const { return m_height; }
  // Row 0 is the bottom row.
  BYTE* Row(uint32_t row) { return m_pixels.data() + size_t(row) * m_width * 3; }
  const BYTE* Row(uint32_t row) const { return m_pixels.data() + size_t(row) * m_width * 3; }
  void FlipVertically();
  void FlipHorizontally();
  void SetPixelsPerMeter(LONG x, LONG y) { m_xPelsPerMeter = x; m_yPelsPerMeter = y; }

  // Writes a BMP file: file header, bitmap header and the padded rows.
  bool WriteBmp(IStream* target) const;

private:
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  LONG m_xPelsPerMeter = 3780;  // 96 dpi, as Windows takes pictures without a resolution
  LONG m_yPelsPerMeter = 3780;
  std::vector<BYTE> m_pixels;
};

#pragma once
// Reader of TGA pictures (uncompressed and run-length encoded; colour-mapped, true-colour and
// grey) into a 24-bit bitmap. Every read is bounded by the input, and the picture size by what
// the input can hold and by the bitmap's limit.
#include <cstddef>
#include <vector>

#include "CXDib.h"
#include "platform/ByteIO.h"
#include "platform/Types.h"

class CXTarga {
public:
  // False for a damaged, truncated or unsupported picture.
  bool Read(const BYTE* data, size_t length, CXDib& dib);

  // Header fields as read.
  BYTE imageType = 0;
  BYTE colorMapEntrySize = 0;
  WORD width = 0;
  WORD height = 0;
  BYTE pixelDepth = 0;
  BYTE descriptor = 0;
  size_t pixelOffset = 0;

private:
  bool ReadHeader(CByteReader& in);
  bool Acceptable() const;
  bool FitsInput(size_t remaining) const;
  bool ReadPixels(CByteReader& in, CXDib& dib) const;
  bool ReadPixel(CByteReader& in, BYTE* value) const;
  void ToBgr(const BYTE* value, BYTE* bgr) const;
  bool IsRunLength() const { return imageType >= 9; }
  bool IsColorMapped() const { return imageType == 1 || imageType == 9; }
  size_t BytesPerPixel() const { return (pixelDepth + 7) / 8; }

  WORD m_colorMapFirst = 0;
  std::vector<BYTE> m_colorMap;  // 3 bytes per entry, blue-green-red
};

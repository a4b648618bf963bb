#pragma once
// Reader of PCX pictures (run-length encoded or plain; 1, 2, 4 and 8 bits per plane; one to four
// planes) into a 24-bit bitmap. Every read is bounded by the input.
#include <cstddef>
#include <vector>

#include "CXDib.h"
#include "platform/ByteIO.h"
#include "platform/Types.h"

class CXPcxImage {
public:
  // False for a damaged, truncated or unsupported picture.
  bool Read(const BYTE* data, size_t length, CXDib& dib);

private:
  bool ReadHeader(CByteReader& in);
  bool Acceptable() const;
  bool Unpack(const BYTE* data, size_t length, std::vector<BYTE>& planes) const;
  void TakePalette(const BYTE* data, size_t length);
  void ToBgr(const BYTE* line, uint32_t x, BYTE* bgr) const;
  unsigned Sample(const BYTE* plane, uint32_t x) const;

  BYTE m_encoding = 0;
  BYTE m_bitsPerPixel = 0;
  BYTE m_planes = 0;
  WORD m_bytesPerLine = 0;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  WORD m_dpiX = 0;
  WORD m_dpiY = 0;
  BYTE m_palette[256 * 3] = {};  // red-green-blue
};

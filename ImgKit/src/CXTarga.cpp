#include "CXTarga.h"

#include <algorithm>

namespace {

// A 5-bit channel widened to 8 bits: 0, 8, 16, 25, ... 247, 255.
BYTE Expand5(unsigned c) { return static_cast<BYTE>((c * 255 + 15) / 31); }

void Expand555(const BYTE* value, BYTE* bgr) {
  const unsigned v = value[0] | (value[1] << 8);
  bgr[0] = Expand5(v & 0x1F);
  bgr[1] = Expand5((v >> 5) & 0x1F);
  bgr[2] = Expand5((v >> 10) & 0x1F);
}

}  // namespace

bool CXTarga::Read(const BYTE* data, size_t length, CXDib& dib) {
  CByteReader in(data, length);
  if (!ReadHeader(in) || !Acceptable()) return false;
  if (pixelOffset > length) return false;
  CByteReader pixels(data + pixelOffset, length - pixelOffset);
  if (!FitsInput(pixels.Remaining()) || !dib.Create(width, height)) return false;
  if (!ReadPixels(pixels, dib)) return false;
  // Rows are stored bottom-up unless the descriptor says the origin is at the top.
  if (descriptor & 0x20) dib.FlipVertically();
  if (descriptor & 0x10) dib.FlipHorizontally();
  return true;
}

bool CXTarga::ReadHeader(CByteReader& in) {
  BYTE idLength = 0, colorMapType = 0;
  WORD colorMapLength = 0, origin = 0;
  if (!in.U8(idLength) || !in.U8(colorMapType) || !in.U8(imageType) || !in.U16(m_colorMapFirst) ||
      !in.U16(colorMapLength) || !in.U8(colorMapEntrySize) || !in.U16(origin) || !in.U16(origin) ||
      !in.U16(width) || !in.U16(height) || !in.U8(pixelDepth) || !in.U8(descriptor) || !in.Skip(idLength))
    return false;
  const size_t entryBytes = (colorMapEntrySize + 7) / 8;
  const size_t mapBytes = colorMapType ? size_t(colorMapLength) * entryBytes : 0;
  pixelOffset = in.Position() + mapBytes;
  if (!IsColorMapped()) return true;
  if (colorMapType != 1 || (entryBytes != 2 && entryBytes != 3)) return false;
  m_colorMap.assign(size_t(colorMapLength) * 3, 0);
  BYTE entry[3] = {0, 0, 0};
  for (size_t i = 0; i < colorMapLength; ++i) {
    if (!in.Bytes(entry, entryBytes)) return false;
    if (entryBytes == 2) Expand555(entry, &m_colorMap[i * 3]);
    else std::copy(entry, entry + 3, &m_colorMap[i * 3]);
  }
  return true;
}

// Colour maps of 16 or 24 bits with 8- or 16-bit indexes, true colour of 16 or 24 bits and
// 8-bit grey. Deeper pixels (32 bits) are refused.
bool CXTarga::Acceptable() const {
  if (width == 0 || height == 0) return false;
  switch (imageType) {
    case 1: case 9: return (colorMapEntrySize == 16 || colorMapEntrySize == 24) && (pixelDepth == 8 || pixelDepth == 16);
    case 2: case 10: return pixelDepth == 16 || pixelDepth == 24;
    case 3: case 11: return pixelDepth == 8;
    default: return false;
  }
}

// The input must be able to hold the picture: raw pixels one by one, run-length packets at most
// 128 pixels for each byte.
bool CXTarga::FitsInput(size_t remaining) const {
  const uint64_t pixels = uint64_t(width) * height;
  if (IsRunLength()) return pixels <= uint64_t(remaining) * 128;
  return pixels * BytesPerPixel() <= remaining;
}

bool CXTarga::ReadPixel(CByteReader& in, BYTE* value) const { return in.Bytes(value, BytesPerPixel()); }

void CXTarga::ToBgr(const BYTE* value, BYTE* bgr) const {
  if (IsColorMapped()) {
    const size_t index = (pixelDepth == 16 ? value[0] | (value[1] << 8) : value[0]);
    // An index outside the map stays black.
    if (index >= m_colorMapFirst && (index - m_colorMapFirst) * 3 < m_colorMap.size())
      std::copy_n(&m_colorMap[(index - m_colorMapFirst) * 3], 3, bgr);
  } else if (pixelDepth == 8) {
    bgr[0] = bgr[1] = bgr[2] = value[0];
  } else if (pixelDepth == 16) {
    Expand555(value, bgr);
  } else {
    std::copy_n(value, 3, bgr);
  }
}

// Packets may run on across rows, as many writers store them.
bool CXTarga::ReadPixels(CByteReader& in, CXDib& dib) const {
  const size_t count = size_t(width) * height;
  BYTE* out = dib.Row(0);
  BYTE value[3] = {0, 0, 0};
  for (size_t done = 0; done < count;) {
    size_t run = 1;
    bool repeat = false;
    if (IsRunLength()) {
      BYTE packet = 0;
      if (!in.U8(packet)) return false;
      run = std::min<size_t>((packet & 0x7F) + 1, count - done);
      repeat = packet & 0x80;
    }
    for (size_t i = 0; i < run; ++i, ++done) {
      if ((i == 0 || !repeat) && !ReadPixel(in, value)) return false;
      ToBgr(value, out + done * 3);
    }
  }
  return true;
}

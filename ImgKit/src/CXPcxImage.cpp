#include "CXPcxImage.h"

#include <algorithm>

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kVgaPaletteSize = 1 + 256 * 3;

}  // namespace

bool CXPcxImage::Read(const BYTE* data, size_t length, CXDib& dib) {
  CByteReader in(data, length);
  if (!ReadHeader(in) || !Acceptable()) return false;
  TakePalette(data, length);
  std::vector<BYTE> planes;
  if (!Unpack(data + kHeaderSize, length - kHeaderSize, planes) || !dib.Create(m_width, m_height)) return false;
  const size_t lineBytes = size_t(m_bytesPerLine) * m_planes;
  // PCX rows run from the top; the bitmap's rows from the bottom.
  for (uint32_t y = 0; y < m_height; ++y) {
    BYTE* out = dib.Row(m_height - 1 - y);
    for (uint32_t x = 0; x < m_width; ++x) ToBgr(&planes[y * lineBytes], x, out + x * 3);
  }
  if (m_dpiX > 0 && m_dpiY > 0) dib.SetPixelsPerMeter(LONG(m_dpiX * 10000 / 254), LONG(m_dpiY * 10000 / 254));
  return true;
}

bool CXPcxImage::ReadHeader(CByteReader& in) {
  BYTE manufacturer = 0, version = 0, reserved = 0;
  WORD xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (!in.U8(manufacturer) || !in.U8(version) || !in.U8(m_encoding) || !in.U8(m_bitsPerPixel) ||
      !in.U16(xMin) || !in.U16(yMin) || !in.U16(xMax) || !in.U16(yMax) || !in.U16(m_dpiX) ||
      !in.U16(m_dpiY) || !in.Bytes(m_palette, 48) || !in.U8(reserved) || !in.U8(m_planes) ||
      !in.U16(m_bytesPerLine) || !in.Skip(kHeaderSize - in.Position()))
    return false;
  if (manufacturer != 0x0A || xMax < xMin || yMax < yMin) return false;
  m_width = uint32_t(xMax) - xMin + 1;
  m_height = uint32_t(yMax) - yMin + 1;
  return true;
}

bool CXPcxImage::Acceptable() const {
  if (m_encoding > 1) return false;
  const bool planar = m_bitsPerPixel == 1 && m_planes >= 1 && m_planes <= 4;
  const bool packed = (m_bitsPerPixel == 2 || m_bitsPerPixel == 4) && m_planes == 1;
  const bool bytes = m_bitsPerPixel == 8 && (m_planes == 1 || m_planes == 3 || m_planes == 4);
  if (!planar && !packed && !bytes) return false;
  return uint64_t(m_bytesPerLine) * 8 >= uint64_t(m_width) * m_bitsPerPixel;
}

// The 256-colour palette follows the pixels behind the byte 12; 8-bit pictures without it are grey.
// Mono pictures are black on white.
void CXPcxImage::TakePalette(const BYTE* data, size_t length) {
  if (m_bitsPerPixel == 8 && m_planes == 1) {
    const bool present = length >= kHeaderSize + kVgaPaletteSize && data[length - kVgaPaletteSize] == 0x0C;
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c)
        m_palette[i * 3 + c] = present ? data[length - 768 + i * 3 + c] : static_cast<BYTE>(i);
  } else if (m_bitsPerPixel == 1 && m_planes == 1) {
    std::fill_n(m_palette, 3, BYTE(0));
    std::fill_n(m_palette + 3, 3, BYTE(255));
  }
}

// Decodes the scan lines of all planes; a run may go on into the next line.
bool CXPcxImage::Unpack(const BYTE* data, size_t length, std::vector<BYTE>& planes) const {
  const uint64_t total = uint64_t(m_bytesPerLine) * m_planes * m_height;
  // A run byte pair gives at most 63 bytes, a plain picture one byte per byte.
  const uint64_t most = m_encoding ? uint64_t(length) * 63 / 2 + 1 : length;
  if (total == 0 || total > most || total > CXDib::kMaxPixels * 4) return false;
  planes.assign(total, 0);
  size_t at = 0;
  for (size_t done = 0; done < total;) {
    if (at >= length) return false;
    BYTE value = data[at++];
    size_t run = 1;
    if (m_encoding && (value & 0xC0) == 0xC0) {
      run = value & 0x3F;
      if (at >= length) return false;
      value = data[at++];
    }
    run = std::min<size_t>(run, total - done);
    std::fill_n(planes.begin() + done, run, value);
    done += run;
  }
  return true;
}

unsigned CXPcxImage::Sample(const BYTE* plane, uint32_t x) const {
  const uint32_t bit = x * m_bitsPerPixel;
  const unsigned shift = 8 - m_bitsPerPixel - bit % 8;
  return (plane[bit / 8] >> shift) & ((1u << m_bitsPerPixel) - 1);
}

void CXPcxImage::ToBgr(const BYTE* line, uint32_t x, BYTE* bgr) const {
  if (m_bitsPerPixel == 8 && m_planes >= 3) {
    for (int c = 0; c < 3; ++c) bgr[2 - c] = line[size_t(c) * m_bytesPerLine + x];
    return;
  }
  unsigned index = 0;
  for (unsigned p = 0; p < m_planes; ++p) index |= Sample(line + size_t(p) * m_bytesPerLine, x) << p;
  for (int c = 0; c < 3; ++c) bgr[2 - c] = m_palette[index * 3 + c];
}

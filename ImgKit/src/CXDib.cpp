#include "CXDib.h"

#include <algorithm>

#include "platform/ByteIO.h"

bool CXDib::Create(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || uint64_t(width) * height > kMaxPixels) return false;
  m_width = width;
  m_height = height;
  m_pixels.assign(size_t(width) * height * 3, 0);
  return true;
}

void CXDib::FlipVertically() {
  for (uint32_t top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(Row(top), Row(top) + size_t(m_width) * 3, Row(bottom));
}

void CXDib::FlipHorizontally() {
  for (uint32_t row = 0; row < m_height; ++row) {
    BYTE* pixels = Row(row);
    for (uint32_t left = 0, right = m_width - 1; left < right; ++left, --right)
      std::swap_ranges(pixels + left * 3, pixels + left * 3 + 3, pixels + right * 3);
  }
}

bool CXDib::WriteBmp(IStream* target) const {
  if (!target || m_pixels.empty()) return false;
  const uint32_t stride = (m_width * 3 + 3) & ~3u;
  const uint64_t imageSize = uint64_t(stride) * m_height;
  CByteWriter out;
  out.U8('B');
  out.U8('M');
  out.U32(static_cast<uint32_t>(14 + 40 + imageSize));
  out.U32(0);
  out.U32(14 + 40);
  out.U32(40);
  out.I32(static_cast<int32_t>(m_width));
  out.I32(static_cast<int32_t>(m_height));
  out.U16(1);
  out.U16(24);
  out.U32(0);
  out.U32(static_cast<uint32_t>(imageSize));
  out.I32(m_xPelsPerMeter);
  out.I32(m_yPelsPerMeter);
  out.U32(0);
  out.U32(0);
  const BYTE padding[3] = {0, 0, 0};
  for (uint32_t row = 0; row < m_height; ++row) {
    out.Bytes(Row(row), size_t(m_width) * 3);
    out.Bytes(padding, stride - m_width * 3);
  }
  ULONG written = 0;
  const HRESULT hr = target->Write(out.Data().data(), static_cast<ULONG>(out.Size()), &written);
  return SUCCEEDED(hr) && written == out.Size();
}

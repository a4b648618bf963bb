#include "emf/ImgData.h"

#include <algorithm>

#include "dc/PDFDC.h"

namespace {

size_t Stride(size_t bitCount, size_t width) { return ((bitCount * width + 31) / 8) & ~size_t{3}; }

// Left shifts that bring the mask's highest bit to the top of a `bits`-wide pixel.
int TopShift(uint32_t mask, int bits) {
  if (!mask) return 0;
  int high = 31;
  while (!(mask >> high & 1)) --high;
  return bits - 1 - high;
}

// Sets one pixel of a 4 or 8-bit row.
void SetIndex(uint8_t* row, size_t x, int bits, uint8_t value) {
  if (bits == 8) {
    row[x] = value;
    return;
  }
  uint8_t& byte = row[x / 2];
  byte = x % 2 ? (byte & 0xF0) | (value & 0x0F) : (byte & 0x0F) | static_cast<uint8_t>(value << 4);
}

}  // namespace

CImgData::CImgData(CImg& img, const CImgSourceRect* source, bool decodeNow) : m_img(img) {
  if (source) {
    m_hasSource = true;
    m_source.x = std::clamp(source->x, 0, img.GetWidth());
    m_source.y = std::clamp(source->y, 0, img.GetHeight());
    m_source.width = std::clamp(source->width, 0, img.GetWidth() - m_source.x);
    m_source.height = std::clamp(source->height, 0, img.GetHeight() - m_source.y);
  }
  if (!NeedsDecoding(img)) {
    m_stride = img.GetStride();
    m_decodedDone = true;
    return;
  }
  m_stride = Stride(GetEffectiveBitCount(), img.GetWidth());
  if (decodeNow) Decode();
}

bool CImgData::NeedsDecoding(const CImg& img) {
  return !img.Info().empty() && !img.Bits().empty() &&
         (img.GetCompression() != 0 || img.GetBitCount() == 16 || img.GetBitCount() == 32);
}

bool CImgData::IsSubRect() const {
  return m_hasSource && (m_source.x || m_source.y || m_source.width != m_img.GetWidth() || m_source.height != m_img.GetHeight());
}

int CImgData::GetEffectiveBitCount() const {
  const int bits = m_img.GetBitCount();
  return NeedsDecoding(m_img) && (bits == 16 || bits == 32) ? 24 : bits;
}

int32_t CImgData::GetWidth() const { return IsSubRect() ? m_source.width : m_img.GetWidth(); }
int32_t CImgData::GetHeight() const { return IsSubRect() ? m_source.height : m_img.GetHeight(); }

size_t CImgData::GetRowBytes() const {
  if (!NeedsDecoding(m_img) && !IsSubRect()) return m_img.GetRowBytes();
  return (size_t{static_cast<uint32_t>(GetWidth())} * GetEffectiveBitCount() + 7) / 8;
}

void CImgData::Decode() {
  if (m_decodedDone) return;
  m_decodedDone = true;
  m_decoded.assign(m_stride * m_img.GetHeight(), 0);
  switch (m_img.GetCompression()) {
    case 1: DecodeRunLength(8); break;
    case 2: DecodeRunLength(4); break;
    default: DecodeBitFields(); break;
  }
}

// Encoded runs, absolute runs padded to 16 bits, and the escapes end of line, end of bitmap and
// delta; nothing is written outside the rows and reading stops at the end of the bits.
void CImgData::DecodeRunLength(int bits) {
  const std::vector<uint8_t>& in = m_img.Bits();
  const size_t width = m_img.GetWidth(), height = m_img.GetHeight();
  size_t at = 0, x = 0, y = 0;
  const auto put = [&](uint8_t value) {
    if (x < width && y < height) SetIndex(m_decoded.data() + y * m_stride, x, bits, value);
    ++x;
  };
  while (at + 2 <= in.size() && y < height) {
    const uint8_t count = in[at], value = in[at + 1];
    at += 2;
    if (count) {
      for (size_t i = 0; i < count; ++i) put(bits == 8 ? value : (i % 2 ? value & 0x0F : value >> 4));
      continue;
    }
    if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (at + 2 > in.size()) break;
      x += in[at], y += in[at + 1];
      at += 2;
    } else {
      const size_t bytes = bits == 8 ? value : (value + 1) / 2;
      if (at + bytes > in.size()) break;
      for (size_t i = 0; i < value; ++i) put(bits == 8 ? in[at + i] : (i % 2 ? in[at + i / 2] & 0x0F : in[at + i / 2] >> 4));
      at += (bytes + 1) & ~size_t{1};
    }
  }
}

void CImgData::DecodeBitFields() {
  const int bits = m_img.GetBitCount();
  const std::vector<uint8_t>& info = m_img.Info();
  uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
  if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x3E0, masks[2] = 0x1F;
  if (m_img.GetCompression() == 3)
    for (int i = 0; i < 3; ++i) {
      const uint8_t* m = &info[CImg::kHeader + 4 * i];
      masks[i] = m[0] | m[1] << 8 | m[2] << 16 | uint32_t{m[3]} << 24;
    }
  int shifts[3];
  for (int i = 0; i < 3; ++i) {
    if (bits == 16) masks[i] &= 0xFFFF;
    shifts[i] = TopShift(masks[i], bits);
  }
  const std::vector<uint8_t>& in = m_img.Bits();
  const size_t width = m_img.GetWidth(), stride = m_img.GetStride(), bytes = bits / 8;
  const size_t rows = std::min<size_t>(m_img.GetHeight(), in.size() / stride);
  const uint8_t flip = m_img.IsInverted() ? 0xFF : 0;
  for (size_t row = 0; row < rows; ++row) {
    const uint8_t* src = in.data() + row * stride;
    uint8_t* out = m_decoded.data() + row * m_stride;
    for (size_t x = 0; x < width; ++x, src += bytes) {
      uint64_t pixel = src[0] | src[1] << 8;
      if (bytes == 4) pixel |= uint64_t{src[2]} << 16 | uint64_t{src[3]} << 24;
      for (int i = 0; i < 3; ++i) {
        const uint64_t value = (pixel << shifts[i]) & (uint64_t{masks[i]} << shifts[i]);
        *out++ = static_cast<uint8_t>(value >> (bits - 8)) ^ flip;
      }
    }
  }
}

bool CImgData::IsGrey() {
  if (m_img.GetBitCount() == 24 || m_img.HasColourTable()) return m_img.IsGrey();
  Decode();
  const size_t width = m_img.GetWidth();
  for (size_t row = 0; row < size_t{static_cast<uint32_t>(m_img.GetHeight())}; ++row)
    for (const uint8_t *p = m_decoded.data() + row * m_stride, *end = p + 3 * width; p < end; p += 3)
      if (p[0] != p[1] || p[0] != p[2]) return false;
  return true;
}

void CImgData::WriteRows(const CPdfOptions& options, const CRowSink& sink) {
  Decode();
  const uint8_t* data = m_decoded.empty() ? m_img.Bits().data() : m_decoded.data();
  const size_t available = m_decoded.empty() ? m_img.Bits().size() : m_decoded.size();
  if (available < m_stride * m_img.GetHeight() || !GetWidth() || !GetHeight()) return;
  if (IsSubRect()) return WriteSubRect(options, data, m_stride, sink);
  if (m_decoded.empty()) return m_img.WriteRows(options, sink);
  const bool grey = IsGrey();
  const bool convert = GetEffectiveBitCount() == 24 && !m_img.HasColourTable() && options.colorMode != 0 &&
                       !(options.colorMode == 2 && options.GetComponents(grey) == 3);
  std::vector<uint8_t> converted;
  const size_t rows = GetHeight();
  for (size_t row = 0; row < rows; ++row) {
    const uint8_t* at = data + row * m_stride;
    if (convert) {
      options.ConvertRow(at, GetWidth(), false, grey, converted);
      sink(converted.data(), converted.size(), row + 1 == rows);
    } else {
      sink(at, GetRowBytes(), row + 1 == rows);
    }
  }
}

void CImgData::WriteSubRect(const CPdfOptions& options, const uint8_t* data, size_t stride, const CRowSink& sink) {
  const int bits = GetEffectiveBitCount();
  const size_t rows = GetHeight(), length = GetRowBytes();
  const size_t bitOffset = size_t{static_cast<uint32_t>(m_source.x)} * bits;
  const bool grey = IsGrey();
  const bool convert = bits == 24 && !m_img.HasColourTable() && options.colorMode != 0 &&
                       !(options.colorMode == 2 && options.GetComponents(grey) == 3);
  const bool bgr = m_decoded.empty() && !m_img.IsRgbOrder();
  std::vector<uint8_t> buffer(length);
  for (size_t row = 0; row < rows; ++row) {
    const uint8_t* src = data + (m_source.y + row) * stride;
    const bool last = row + 1 == rows;
    if (bits >= 8) {
      src += bitOffset / 8;
      if (convert) {
        options.ConvertRow(src, GetWidth(), bgr, grey, buffer);
        sink(buffer.data(), buffer.size(), last);
      } else {
        sink(src, length, last);
      }
      continue;
    }
    const size_t first = bitOffset / 8, shift = bitOffset % 8;
    for (size_t i = 0; i < length; ++i) {
      const size_t at = first + i;
      const uint8_t next = shift && at + 1 < stride ? src[at + 1] >> (8 - shift) : 0;
      buffer[i] = static_cast<uint8_t>(src[at] << shift) | next;
    }
    sink(buffer.data(), length, last);
  }
}

void CImgData::SplitAlpha(uint8_t constant, bool perPixel, std::vector<uint8_t>& rgb, std::vector<uint8_t>& alpha) const {
  const size_t width = size_t{static_cast<uint32_t>(GetWidth())}, height = size_t{static_cast<uint32_t>(GetHeight())};
  rgb.clear();
  alpha.assign(width * height, constant);
  const bool carriesAlpha = m_img.GetBitCount() == 32 && m_img.GetCompression() == 0;
  const size_t stride = m_img.GetStride();
  if (!perPixel || !carriesAlpha || m_img.Bits().size() < stride * size_t{static_cast<uint32_t>(m_img.GetHeight())})
    return;
  rgb.resize(width * height * 3);
  const size_t x0 = IsSubRect() ? size_t{static_cast<uint32_t>(m_source.x)} : 0;
  const size_t y0 = IsSubRect() ? size_t{static_cast<uint32_t>(m_source.y)} : 0;
  for (size_t row = 0; row < height; ++row) {
    const uint8_t* src = m_img.Bits().data() + (y0 + row) * stride + 4 * x0;
    for (size_t x = 0; x < width; ++x, src += 4) {
      const unsigned a = src[3];
      uint8_t* out = &rgb[3 * (row * width + x)];
      for (int c = 0; c < 3; ++c)
        out[c] = a ? static_cast<uint8_t>(std::min(255u, (src[2 - c] * 255u + a / 2) / a)) : 0;
      alpha[row * width + x] = static_cast<uint8_t>((a * constant + 127) / 255);
    }
  }
}

#include "emf/Img.h"

#include <algorithm>
#include <cstring>

#include "dc/PDFDC.h"
#include "emf/GdiObjects.h"

namespace {

uint32_t Read32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t{at[3]} << 24; }
uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Entries of the colour table, or the three masks of bit fields.
uint32_t TableEntries(uint16_t bitCount, uint32_t compression, uint32_t used) {
  if (compression == 3) return 3;
  if (used) return used;
  return bitCount <= 8 ? 1u << bitCount : 0;
}

uint64_t Stride(uint64_t bitCount, uint64_t width) { return ((bitCount * width + 31) / 8) & ~uint64_t{3}; }

bool FormatKnown(uint16_t bitCount, uint32_t compression, int32_t height) {
  switch (compression) {
    case 0: return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case 1: return bitCount == 8 && height > 0;
    case 2: return bitCount == 4 && height > 0;
    case 3: return bitCount == 16 || bitCount == 32;
    default: return false;
  }
}

}  // namespace

CImg* CImg::Create(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Fault* fault) {
  Fault dummy;
  Fault& why = fault ? *fault : dummy;
  why = None;
  const uint32_t headerSize = info && infoSize >= kHeader ? Read32(info) : 0;
  if (headerSize < kHeader || headerSize > infoSize || !bits || !bitsSize) return why = NoHeader, nullptr;
  const int32_t width = static_cast<int32_t>(Read32(info + 4));
  const int32_t height = static_cast<int32_t>(Read32(info + 8));
  const uint16_t bitCount = Read16(info + 14);
  const uint32_t compression = Read32(info + 16), used = Read32(info + 32);
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) return why = BadSize, nullptr;
  if (!FormatKnown(bitCount, compression, height)) return why = BadFormat, nullptr;
  if (used > 256 || (bitCount <= 8 && used > (1u << bitCount))) return why = BadPalette, nullptr;
  const uint64_t expectedBits = Stride(bitCount, width) * static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);
  // Compressed bits are decoded into the same block, so both are held to it.
  if (expectedBits > kMaxBits || bitsSize > kMaxBits) return why = TooLarge, nullptr;

  CImg* img = new CImg;
  const uint32_t entries = TableEntries(bitCount, compression, used);
  // Bit-field masks follow the first 40 bytes in every header form; a colour table follows the
  // whole header.
  const size_t tableAt = compression == 3 ? kHeader : headerSize;
  img->m_info.assign(info, info + kHeader);
  img->m_info[0] = kHeader, img->m_info[1] = img->m_info[2] = img->m_info[3] = 0;
  img->m_info.insert(img->m_info.end(), info + std::min(tableAt, infoSize), info + std::min(tableAt + 4 * size_t{entries}, infoSize));
  img->m_info.resize(kHeader + 4 * size_t{entries}, 0xFF);
  img->m_bits.assign(bits, bits + bitsSize);
  if (compression == 0) img->m_bits.resize(expectedBits, 0xFF);
  return img;
}

void CImg::Release() {
  if (--m_refs == 0) delete this;
}

bool CImg::Equals(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize) const {
  return infoSize == m_info.size() && bitsSize == m_bits.size() && std::equal(m_info.begin(), m_info.end(), info) &&
         std::equal(m_bits.begin(), m_bits.end(), bits);
}

uint32_t CImg::Field32(size_t at) const { return m_info.size() >= kHeader ? Read32(m_info.data() + at) : 0; }
int32_t CImg::GetWidth() const { return static_cast<int32_t>(Field32(4)); }
int32_t CImg::GetHeight() const {
  const int32_t height = static_cast<int32_t>(Field32(8));
  return height < 0 ? -height : height;
}
bool CImg::IsTopDown() const { return static_cast<int32_t>(Field32(8)) < 0; }
int CImg::GetBitCount() const { return m_info.size() >= kHeader ? Read16(m_info.data() + 14) : 0; }
uint32_t CImg::GetCompression() const { return Field32(16); }
uint32_t CImg::GetColourCount() const {
  const uint32_t used = Field32(32);
  const int bits = GetBitCount();
  return used ? used : bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}
size_t CImg::GetStride() const { return Stride(GetBitCount(), GetWidth()); }
size_t CImg::GetRowBytes() const { return (size_t{static_cast<uint32_t>(GetBitCount())} * GetWidth() + 7) / 8; }

void CImg::ToRgbOrder() {
  if (m_rgbOrder || GetBitCount() != 24 || HasColourTable()) return;
  m_rgbOrder = true;
  for (size_t row = 0; row < m_bits.size() / GetStride(); ++row)
    for (uint8_t *p = m_bits.data() + row * GetStride(), *end = p + GetRowBytes(); p < end; p += 3) std::swap(p[0], p[2]);
}

void CImg::Invert() {
  m_inverted = !m_inverted;
  if (GetBitCount() != 24 || HasColourTable()) return;
  for (size_t row = 0; row < m_bits.size() / GetStride(); ++row)
    for (uint8_t *p = m_bits.data() + row * GetStride(), *end = p + GetRowBytes(); p < end; ++p) *p = ~*p;
}

bool CImg::TableIsGrey() const {
  for (size_t at = kHeader; at + 4 <= m_info.size(); at += 4)
    if (m_info[at] != m_info[at + 1] || m_info[at] != m_info[at + 2]) return false;
  return true;
}

bool CImg::IsGrey() {
  if (m_usage == 1 && HasColourTable()) return false;
  if (m_grey >= 0) return m_grey == 1;
  const int bits = GetBitCount();
  if (HasColourTable()) return (m_grey = TableIsGrey()) == 1;
  if (bits == 16 || bits == 32) return false;
  if (bits != 24) return (m_grey = 1) == 1;
  m_grey = 1;
  for (size_t row = 0; row < m_bits.size() / GetStride() && m_grey; ++row)
    for (const uint8_t *p = m_bits.data() + row * GetStride(), *end = p + GetRowBytes(); p < end; p += 3)
      if (p[0] != p[1] || p[0] != p[2]) {
        m_grey = 0;
        break;
      }
  return m_grey == 1;
}

std::vector<uint8_t> CImg::GetLookup(const CPdfOptions& options, const CPaletteObject* palette, bool inverted) {
  if (!HasColourTable() || m_bits.empty()) return {};
  const bool grey = IsGrey();
  std::vector<uint8_t> lookup;
  lookup.reserve(3 * GetColourCount());
  // Palette indexes are 16 bits each, colours 32.
  for (size_t i = 0, count = (m_info.size() - kHeader) / 4; i < count; ++i) {
    const size_t at = kHeader + (m_usage == 1 ? 2 : 4) * i;
    uint8_t rgb[3];
    if (m_usage == 1) {
      const uint32_t colour = palette ? palette->GetEntryColour(Read16(&m_info[at])) : 0;
      rgb[0] = colour & 0xFF, rgb[1] = colour >> 8 & 0xFF, rgb[2] = colour >> 16 & 0xFF;
    } else {
      rgb[0] = m_info[at + 2], rgb[1] = m_info[at + 1], rgb[2] = m_info[at];
    }
    if (inverted) rgb[0] = ~rgb[0], rgb[1] = ~rgb[1], rgb[2] = ~rgb[2];
    uint8_t out[3];
    lookup.insert(lookup.end(), out, out + options.Convert(rgb, false, grey, out));
  }
  return lookup;
}

std::string CImg::LookupText(const std::vector<uint8_t>& lookup, size_t components) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = std::to_string(lookup.size() / components - 1) + "<\n";
  for (size_t i = 0; i < lookup.size(); ++i) {
    text += kHex[lookup[i] >> 4];
    text += kHex[lookup[i] & 15];
    if (i + 1 == 39 || (i + 1 > 39 && (i + 1 - 39) % 38 == 0)) text += '\n';
  }
  if (text.back() != '\n') text += '\n';
  return text + ">";
}

void CImg::WriteRows(const CPdfOptions& options, const CRowSink& sink) {
  const size_t stride = GetStride(), rows = GetHeight();
  if (m_bits.size() < stride * rows || !rows) return;
  const bool grey = IsGrey();
  const bool convert = options.colorMode != 0 && GetBitCount() == 24 && !HasColourTable() &&
                       !(options.colorMode == 2 && options.GetComponents(grey) == 3);
  std::vector<uint8_t> converted;
  for (size_t row = 0; row < rows; ++row) {
    const uint8_t* at = m_bits.data() + row * stride;
    if (!convert) {
      sink(at, GetRowBytes(), row + 1 == rows);
      continue;
    }
    options.ConvertRow(at, GetWidth(), !m_rgbOrder, grey, converted);
    sink(converted.data(), converted.size(), row + 1 == rows);
  }
}

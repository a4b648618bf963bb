#include "Dib.h"

#include <algorithm>

#include "platform/ByteIO.h"

namespace {
int shiftOf(uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++shift;
  return shift;
}

int widthOf(uint32_t mask) {
  int bits = 0;
  mask >>= shiftOf(mask);
  while (mask & 1) mask >>= 1, ++bits;
  return bits;
}

uint32_t channel(uint32_t value, uint32_t mask) {
  if (!mask) return 0;
  const int bits = widthOf(mask);
  const uint32_t v = (value & mask) >> shiftOf(mask);
  return bits >= 8 ? v >> (bits - 8) : (v * 255) / ((1u << bits) - 1);
}
}  // namespace

bool CDib::Read(const uint8_t* bmi, size_t bmiSize, const uint8_t* bits, size_t bitsSize, bool alpha, QImage& out) {
  CByteReader in(bmi, bmiSize);
  uint32_t headerSize, compression, sizeImage, xppm, yppm, used, important;
  int32_t width, height;
  uint16_t planes, depth;
  if (!(in.U32(headerSize) && in.I32(width) && in.I32(height) && in.U16(planes) && in.U16(depth) && in.U32(compression) &&
        in.U32(sizeImage) && in.U32(xppm) && in.U32(yppm) && in.U32(used) && in.U32(important)))
    return false;
  if (headerSize < 40 || headerSize > bmiSize || width <= 0 || height == 0 || height == INT32_MIN) return false;
  const int64_t h = height < 0 ? -int64_t(height) : height;
  if (width > kMaxSide || h > kMaxSide || int64_t(width) * h > kMaxPixels) return false;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return false;
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (depth == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (compression == 3 && (depth == 16 || depth == 32)) {
    CByteReader m(bmi + 40, bmiSize - 40);
    if (headerSize == 40 && !(m.U32(masks[0]) && m.U32(masks[1]) && m.U32(masks[2]))) return false;
  } else if (compression != 0) {
    return false;
  }
  const int64_t stride = (int64_t(width) * depth + 31) / 32 * 4;
  if (stride * h > int64_t(bitsSize)) return false;
  QList<QRgb> palette;
  if (depth <= 8) {
    const uint32_t colors = used ? std::min<uint32_t>(used, 1u << depth) : 1u << depth;
    if (headerSize + size_t(colors) * 4 > bmiSize) return false;
    for (uint32_t i = 0; i < colors; ++i) {
      const uint8_t* p = bmi + headerSize + i * 4;
      palette.push_back(qRgb(p[2], p[1], p[0]));
    }
  }
  out = QImage(width, int(h), alpha && depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (out.isNull()) return false;
  for (int64_t y = 0; y < h; ++y) {
    const uint8_t* row = bits + (height > 0 ? h - 1 - y : y) * stride;
    auto* dest = reinterpret_cast<QRgb*>(out.scanLine(int(y)));
    for (int x = 0; x < width; ++x) {
      if (depth <= 8) {
        const int bit = x * depth;
        const uint32_t index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        dest[x] = index < uint32_t(palette.size()) ? palette[index] : qRgb(0, 0, 0);
      } else if (depth == 24) {
        dest[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
      } else {
        const uint32_t v = depth == 16 ? uint32_t(row[x * 2] | (row[x * 2 + 1] << 8))
                                       : uint32_t(row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) | (uint32_t(row[x * 4 + 3]) << 24));
        const uint32_t a = alpha && depth == 32 ? v >> 24 : 255;
        const uint32_t r = std::min(channel(v, masks[0]), a), g = std::min(channel(v, masks[1]), a), b = std::min(channel(v, masks[2]), a);
        dest[x] = qRgba(int(r), int(g), int(b), int(a));
      }
    }
  }
  return true;
}

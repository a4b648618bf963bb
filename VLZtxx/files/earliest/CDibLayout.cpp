#include "files/earliest/CDibLayout.h"

#include <cstdlib>

#include "platform/ByteIO.h"

namespace ZTX {
namespace {

constexpr DWORD kRle8 = 1, kRle4 = 2, kBitFields = 3;
constexpr uint64_t kLargest = 0x7FFFFFFF;

}  // namespace

std::optional<CDibLayout> CDibLayout::Check(const BYTE* dib, size_t length) {
  CByteReader in(dib, length);
  DWORD headerSize = 0, compression = 0, sizeImage = 0, used = 0;
  int32_t width = 0, height = 0;
  WORD planes = 0, bits = 0;
  if (!in.U32(headerSize) || !in.I32(width) || !in.I32(height) || !in.U16(planes) || !in.U16(bits) ||
      !in.U32(compression) || !in.U32(sizeImage) || !in.Skip(8) || !in.U32(used) || length < kInfoHeader)
    return std::nullopt;
  CDibLayout layout;
  uint64_t colours = used;
  if (compression == kBitFields) {
    if (bits != 16 && bits != 32) return std::nullopt;
    colours = 3;
  } else if (used == 0 && (bits == 1 || bits == 4 || bits == 8)) {
    colours = 1u << bits;
  }
  uint64_t image = sizeImage;
  if (compression == kRle8 || compression == kRle4) {
    if (sizeImage == 0) return std::nullopt;
  } else {
    const uint64_t stride = ((uint64_t(bits) * uint64_t(std::llabs(width)) + 31) / 32) * 4;
    image = stride * uint64_t(std::llabs(height));
    if (sizeImage != 0 && sizeImage != image) return std::nullopt;
  }
  const uint64_t total = kInfoHeader + 4 * colours + image;
  if (colours > kLargest || image > kLargest || total > length) return std::nullopt;
  layout.colours = static_cast<DWORD>(colours);
  layout.imageSize = static_cast<DWORD>(image);
  return layout;
}

std::vector<BYTE> CDibLayout::MakeFile(const BYTE* dib) const {
  CByteWriter file;
  file.Bytes("BM", 2);
  file.U32(kFileHeader + DibSize());
  file.U32(0);
  file.U32(BitsOffset());
  file.Bytes(dib, DibSize());
  return file.Data();
}

}  // namespace ZTX

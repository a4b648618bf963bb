#pragma once
// What a device-independent bitmap without its file header declares about itself, checked
// against the bytes that carry it before the bitmap goes to an image decoder.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Types.h"

namespace ZTX {

struct CDibLayout {
  static constexpr DWORD kInfoHeader = 40;
  static constexpr DWORD kFileHeader = 14;

  DWORD colours = 0;    // entries of the colour table (the three masks of a bit-field bitmap)
  DWORD imageSize = 0;  // bytes of the pixels

  // The layout, when the header is one the decoders take and `length` bytes hold all of it.
  static std::optional<CDibLayout> Check(const BYTE* dib, size_t length);

  DWORD BitsOffset() const { return kFileHeader + kInfoHeader + 4 * colours; }
  DWORD DibSize() const { return kInfoHeader + 4 * colours + imageSize; }
  // The bitmap file: the 14-byte file header in front of the bitmap's own bytes.
  std::vector<BYTE> MakeFile(const BYTE* dib) const;
};

}  // namespace ZTX

// The bitmaps of blit and DIB records are outside input: any header and bits give the image rows
// or a refusal, never a read past either block nor an allocation the header alone asks for.
// Input: a 16-bit length of the header block, the header block, the bits.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "PdfOut/BitmapRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t infoSize = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  const std::vector<uint8_t> info(data + 2, data + 2 + infoSize), bits(data + 2 + infoSize, data + size);
  const CBitmapPart part{data[0] % 7, data[1] % 5, static_cast<int32_t>(size % 13), static_cast<int32_t>(size % 11)};
  const std::vector<uint8_t> rows = BitmapRows(info, bits, static_cast<int>(size % 5), size % 2 ? &part : nullptr);
  (void)rows;
  return 0;
}

#pragma once
// The image rows the publisher writes for a bitmap of a metafile record (a BITMAPINFO and its
// bits); for the programs that probe the bitmap reader outside a publishing run.
#include <cstdint>
#include <vector>

struct CBitmapPart {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// Empty for a bitmap the publisher refuses; `part` null writes the whole bitmap.
std::vector<uint8_t> BitmapRows(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits, int colorMode,
                                const CBitmapPart* part);

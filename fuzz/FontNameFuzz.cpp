// A font's "name" table is outside input: any font file gives its names or none, never a read
// past the table.
#include <cstdint>
#include <vector>

#include "PdfOut/FontNamesFromFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CFontFileNames names = FontNamesFromFile(std::vector<uint8_t>(data, data + size), size % 2 ? 700 : 400, size % 3 == 0);
  (void)names;
  return 0;
}

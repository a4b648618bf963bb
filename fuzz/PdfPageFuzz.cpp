// Page metafiles come from the publishing data interface's files: any bytes become one PDF page
// or a clean refusal, never a read out of bounds.
#include <cstdint>
#include <vector>

#include "FuzzQt.h"
#include "PdfOut/PdfFromMetafiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The page raster is drawn by the platform, whose texts need Qt's font database.
  EnsureQtApplication();
  const std::vector<uint8_t> page(data, data + size);
  const std::string pdf = PdfFromMetafiles({page}, size % 2 == 0);
  (void)pdf;
  return 0;
}

#include "PdfOut/PdfFromMetafiles.h"

#include "dc/PDFDC.h"

std::string PdfFromMetafiles(const std::vector<std::vector<uint8_t>>& pages, bool compress, bool embedFonts,
                             bool compressImages) {
  CPDFDC dc;
  dc.Options().compress = compress;
  dc.Options().SetImageCompression(compressImages);
  dc.Options().fontEmbedding = embedFonts ? 1 : 0;
  dc.Options().ascii85 = false;
  for (const auto& page : pages)
    if (!dc.AddMetafileBytes(page, nullptr)) return std::string();
  return dc.SaveToBytes();
}

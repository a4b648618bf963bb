#include "PdfOut/PdfFromMetafiles.h"

#include "dc/PDFDC.h"
#include "pdf/PdfFileSink.h"

namespace {

void SetOptions(CPDFDC& dc, bool compress, bool embedFonts, bool compressImages) {
  dc.Options().compress = compress;
  dc.Options().SetImageCompression(compressImages);
  dc.Options().fontEmbedding = embedFonts ? 1 : 0;
  dc.Options().ascii85 = false;
}

}  // namespace

std::string PdfFromMetafiles(const std::vector<std::vector<uint8_t>>& pages, bool compress, bool embedFonts,
                             bool compressImages) {
  CPDFDC dc;
  SetOptions(dc, compress, embedFonts, compressImages);
  for (const auto& page : pages)
    if (!dc.AddMetafileBytes(page, nullptr)) return std::string();
  return dc.SaveToBytes();
}

bool PdfFileFromMetafiles(const std::vector<std::string>& pagePaths, const std::string& output, bool compress,
                          bool embedFonts, bool compressImages) {
  CPdfFileSink file;
  if (!file.Open(output)) return false;
  CPDFDC dc;
  SetOptions(dc, compress, embedFonts, compressImages);
  dc.StreamTo(&file);
  for (const std::string& path : pagePaths)
    if (!dc.AddMetafilePage(path, nullptr)) return false;
  return dc.FinishStream() && file.Commit();
}

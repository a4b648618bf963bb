#include "PdfOut/BitmapRows.h"

#include "dc/PDFDC.h"
#include "emf/ImgData.h"

std::vector<uint8_t> BitmapRows(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits, int colorMode,
                                const CBitmapPart* part) {
  const CImgPtr img(CImg::Create(info.data(), info.size(), bits.data(), bits.size()));
  if (!img) return {};
  CPdfOptions options;
  options.colorMode = colorMode;
  const CImgSourceRect source = part ? CImgSourceRect{part->x, part->y, part->width, part->height} : CImgSourceRect{};
  CImgData data(*img, part ? &source : nullptr, false);
  std::vector<uint8_t> rows;
  data.WriteRows(options, [&](const uint8_t* bytes, size_t count, bool) { rows.insert(rows.end(), bytes, bytes + count); });
  if (img->HasColourTable()) {
    const std::vector<uint8_t> lookup = img->GetLookup(options, nullptr, colorMode == 1);
    rows.insert(rows.end(), lookup.begin(), lookup.end());
  }
  return rows;
}

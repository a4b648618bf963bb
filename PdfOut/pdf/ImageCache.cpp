#include "pdf/ImageCache.h"

#include <utility>

#include "dc/PDFDC.h"
#include "pdf/PdfImage.h"

namespace {

uint64_t Hash(uint64_t h, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  return h;
}

}  // namespace

CImgCache::~CImgCache() {
  for (auto& [hash, img] : m_bitmaps) img->Release();
}

CImg* CImgCache::Find(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, CImg::Fault* fault) {
  CImgPtr made(CImg::Create(info, infoSize, bits, bitsSize, fault));
  if (!made) return nullptr;
  // Compared as stored, after the header's checks and fills.
  const std::vector<uint8_t>& i = made->Info();
  const std::vector<uint8_t>& b = made->Bits();
  const uint64_t key = Hash(Hash(0xCBF29CE484222325ull, i.data(), i.size()), b.data(), b.size());
  const auto [first, last] = m_bitmaps.equal_range(key);
  for (auto at = first; at != last; ++at)
    if (at->second->Equals(i.data(), i.size(), b.data(), b.size())) {
      at->second->AddRef();
      return at->second;
    }
  CImg* img = made.release();
  img->AddRef();
  m_bitmaps.emplace(key, img);
  ++m_count;
  return img;
}

CPdfImage* CImgCache::GetPlainImage(CImg& img) {
  CPdfImage*& image = m_plain[&img];
  if (!image) image = m_dc.Make<CPdfImage>(m_dc, img);
  return image;
}

CPdfClipImg* CImgCache::GetClipImage(CImg& img, const CImgSourceRect& source, uint32_t rop) {
  CPdfClipImg*& image = m_clips[{&img, source.x, source.y, source.width, source.height, rop == CPdfClipImg::kNotSrcCopy}];
  if (!image) image = m_dc.Make<CPdfClipImg>(m_dc, img, source, rop);
  return image;
}

CPdfImage* CImgCache::GetBlendedImage(CImg& img, const CImgSourceRect& source, uint8_t constant, bool perPixel) {
  CPdfImage*& image = m_blended[{&img, source.x, source.y, source.width, source.height, constant, perPixel}];
  if (image) return image;
  image = m_dc.Make<CPdfImage>(m_dc, img, &source);
  const CImgData data(img, &source, false);
  std::vector<uint8_t> rgb, coverage;
  data.SplitAlpha(constant, perPixel, rgb, coverage);
  if (!rgb.empty()) {
    const CPdfOptions& options = m_dc.Options();
    std::vector<uint8_t> converted;
    options.ConvertRow(rgb.data(), rgb.size() / 3, false, false, converted);
    image->SetPixelData(std::move(converted), options.GetComponents(false));
  }
  image->SetSoftMask(m_dc.Make<CPdfSoftMask>(m_dc, data.GetWidth(), data.GetHeight(), std::move(coverage)));
  m_dc.UseTransparency();
  return image;
}

CImg* CImgCache::Recoloured(CImg& img, uint32_t colour0, uint32_t colour1) {
  std::vector<uint8_t> info = img.Info();
  if (info.size() < CImg::kHeader + 8) return &img;
  for (const auto& [at, colour] : {std::pair{CImg::kHeader, colour0}, {CImg::kHeader + 4, colour1}}) {
    info[at] = uint8_t(colour >> 16), info[at + 1] = uint8_t(colour >> 8), info[at + 2] = uint8_t(colour), info[at + 3] = 0;
  }
  CImg* made = Find(info.data(), info.size(), img.Bits().data(), img.Bits().size());
  if (!made) return &img;
  made->SetUsage(0);
  made->Release();  // the cache keeps its own reference until the document ends
  return made;
}

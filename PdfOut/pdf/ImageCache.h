#pragma once
// The bitmaps of one document, found by their content so that a picture drawn many times is
// embedded once, with the image objects made of them.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "emf/ImgData.h"

class CPDFDC;
class CPdfImage;
class CPdfClipImg;

class CImgCache {
public:
  explicit CImgCache(CPDFDC& dc) : m_dc(dc) {}
  ~CImgCache();
  CImgCache(const CImgCache&) = delete;
  CImgCache& operator=(const CImgCache&) = delete;

  // A bitmap with these bytes, with one reference for the caller; null (and why) for a bitmap
  // that is refused.
  CImg* Find(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, CImg::Fault* fault = nullptr);
  // The image of a whole bitmap, and of the part one record draws; each made once.
  CPdfImage* GetPlainImage(CImg& img);
  CPdfClipImg* GetClipImage(CImg& img, const CImgSourceRect& source, uint32_t rop);
  // The part of a bitmap blended onto the page: an image with a soft mask of its coverage
  // (`perPixel`: from the bitmap's alpha, premultiplied colours divided back), times `constant`.
  // A two-colour bitmap with its colours replaced (COLORREF values), held by the cache.
  CImg* Recoloured(CImg& img, uint32_t colour0, uint32_t colour1);
  CPdfImage* GetBlendedImage(CImg& img, const CImgSourceRect& source, uint8_t constant, bool perPixel);
  size_t Count() const { return m_count; }

private:
  CPDFDC& m_dc;
  std::unordered_multimap<uint64_t, CImg*> m_bitmaps;  // each held by one reference
  size_t m_count = 0;
  std::map<CImg*, CPdfImage*> m_plain;
  std::map<std::tuple<CImg*, int32_t, int32_t, int32_t, int32_t, bool>, CPdfClipImg*> m_clips;
  std::map<std::tuple<CImg*, int32_t, int32_t, int32_t, int32_t, uint8_t, bool>, CPdfImage*> m_blended;
};

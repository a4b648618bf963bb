#pragma once
// Image XObjects: a page bitmap written with the filter its kind and the options ask for, in the
// colour mode of the document, and the same bitmap seen through one drawing record.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "emf/ImgData.h"
#include "pdf/PdfObj.h"

class CPDFDC;

class CPdfXObj : public CPdfStreamedObj {
public:
  CPdfXObj(CPdfHolder* holder, std::string subtype);

protected:
  void BeforeEntries() override;

private:
  std::string m_subtype;
};

// How much of a blended image covers the page: one gray byte a pixel.
class CPdfSoftMask : public CPdfXObj {
public:
  CPdfSoftMask(CPdfHolder* holder, CPDFDC& dc, int32_t width, int32_t height, std::vector<uint8_t> coverage);

protected:
  void BeforeEntries() override;
  void WriteData() override;

private:
  CPDFDC& m_dc;
  int32_t m_width, m_height;
  std::vector<uint8_t> m_coverage;
};

class CPdfImage : public CPdfXObj {
public:
  // Holds a reference to `img`; `source` (kept to the bitmap) draws only that part of it.
  CPdfImage(CPdfHolder* holder, CPDFDC& dc, CImg& img, const CImgSourceRect* source = nullptr);
  ~CPdfImage() override;
  // The image's name in the page's resources.
  std::string GetResourceName(CPdfResources* resources);
  // Rows prepared elsewhere (`components` bytes a pixel) in place of the bitmap's own.
  void SetPixelData(std::vector<uint8_t> bytes, int components);
  void SetSoftMask(CPdfSoftMask* mask) { m_softMask = mask; }
  // A bitmap of palette indexes takes its colours from the palette selected when it is drawn.
  void TakePalette(const CPaletteObject* palette);

protected:
  void BeforeEntries() override;
  void WriteEntries(std::string& out) override;
  void WriteData() override;
  // The bitmap is negated before it is written.
  virtual bool IsInverted() const { return false; }

private:
  static constexpr int32_t kJpegMaxSide = 65500;
  void ChooseFilter(int components);

  CPDFDC& m_dc;
  CImg* m_img;  // released once written
  CImgSourceRect m_source{};
  bool m_hasSource = false;
  std::vector<uint8_t> m_prepared;
  int m_preparedComponents = 0;
  bool m_palette = false;
  int m_components = 3;
  CPdfSoftMask* m_softMask = nullptr;
  std::vector<uint8_t> m_lookup;
  bool m_lookupTaken = false;
};

// The bitmap written inverted, for raster operations that paint the inverted source.
class CPdfNotImage : public CPdfImage {
public:
  using CPdfImage::CPdfImage;

protected:
  bool IsInverted() const override { return true; }
};

// One bitmap seen through one record's source rectangle; written inverted for not-source-copy.
class CPdfClipImg : public CPdfImage {
public:
  static constexpr uint32_t kNotSrcCopy = 0x330008;
  CPdfClipImg(CPdfHolder* holder, CPDFDC& dc, CImg& img, const CImgSourceRect& source, uint32_t rop)
      : CPdfImage(holder, dc, img, &source), m_inverted(rop == kNotSrcCopy) {}

protected:
  bool IsInverted() const override { return m_inverted; }

private:
  bool m_inverted;
};

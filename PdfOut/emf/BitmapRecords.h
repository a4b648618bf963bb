#pragma once
// Records drawn as an image: where the image goes, which part of the bitmap it
// shows and the raster operation it is combined with. Operations PDF cannot
// express are drawn from the pixels the platform rendered for the record.
#include <algorithm>
#include <cstdint>

#include "emf/Img.h"

class CPDFDC;
class CHImg;
class CPdfImage;
namespace Gdiplus {
class Matrix;
}

namespace rop {
enum : uint32_t {
  BLACKNESS = 0x42,
  NOTPATCOPY = 0x0F0001,
  NOTSRCCOPY = 0x330008,
  DSTCOPY = 0xAA0029,
  SRCCOPY = 0xCC0020,
  PATCOPY = 0xF00021,
  WHITENESS = 0xFF0062,
};
}

class IMfImgRec {
public:
  virtual ~IMfImgRec();
  virtual CImg* GetImage(CPDFDC& dc) = 0;
  int32_t GetDestX() const { return m_dest[0]; }
  int32_t GetDestY() const { return m_dest[1]; }
  int32_t GetDestWidth() const { return m_dest[2]; }
  int32_t GetDestHeight() const { return m_dest[3]; }
  uint32_t GetRop() const { return m_captured ? rop::SRCCOPY : m_rop; }
  bool IsEmpty() const { return m_dest[2] == 0 || m_dest[3] == 0; }
  // The destination's far edges, which need not fit 32 bits.
  double GetDestRight() const { return double(m_dest[0]) + m_dest[2]; }
  double GetDestBottom() const { return double(m_dest[1]) + m_dest[3]; }
  bool IsCaptured() const { return m_captured; }
  // 0 to 3: bit 0 mirrored left to right, bit 1 top to bottom.
  int GetOrientation(const CPDFDC& dc) const;

  void DrawByRop(CPDFDC& dc);
  // Analysis pass: asks for the rendered pixels when the operation cannot be
  // written as it is.
  void RegisterCapture(CPDFDC& dc, size_t fileIndex, bool hasMask = false);
  // The rendered pixels of the destination become the record's image.
  void Capture(CHImg& raster, const Gdiplus::Matrix& logicalToRaster);

protected:
  // A coordinate worked out in 64 bits, kept to what 32 bits hold.
  static int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
  int32_t m_dest[4] = {}, m_src[4] = {};
  uint32_t m_rop = rop::SRCCOPY;
  CImg* m_img = nullptr;  // one reference, or none

  // The PDF image that shows the record's part of `img`.
  virtual CPdfImage* ChooseImage(CPDFDC& dc, CImg& img, bool inverted);

private:
  void FillWithRop2(CPDFDC& dc, uint32_t rop2);
  void DrawImage(CPDFDC& dc, bool inverted);
  bool m_captured = false;
};

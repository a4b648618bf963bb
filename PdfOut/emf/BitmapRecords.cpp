// The bitmap transfer records and how each raster operation reaches the page.
#include "emf/BitmapRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dc/FontManager.h"
#include "dc/PDFDC.h"
#include "emf/PageRaster.h"
#include "emf/RecordFields.h"
#include "pdf/ImageCache.h"
#include "pdf/PdfImage.h"

IMfImgRec::~IMfImgRec() {
  if (m_img) m_img->Release();
}

int IMfImgRec::GetOrientation(const CPDFDC& dc) const {
  const CExtState& s = const_cast<CPDFDC&>(dc).State();
  const bool scaled = s.mapMode == 7 || s.mapMode == 8;
  const bool opposite = (s.winExtX < 0) != (s.vpExtX < 0), oppositeY = (s.winExtY < 0) != (s.vpExtY < 0);
  const int signX = scaled && opposite ? -1 : 1;
  const int signY = (s.mapMode >= 2 && s.mapMode <= 6) || (scaled && oppositeY) ? -1 : 1;
  const auto negative = [](int32_t size, int sign) { return size != 0 && (size < 0) != (sign < 0); };
  return (negative(m_dest[2], signX) ? 1 : 0) | (negative(m_dest[3], signY) ? 2 : 0);
}

void IMfImgRec::RegisterCapture(CPDFDC& dc, size_t fileIndex, bool hasMask) {
  static constexpr uint32_t kWritable[] = {rop::BLACKNESS, rop::NOTPATCOPY, rop::NOTSRCCOPY, rop::DSTCOPY,
                                           rop::SRCCOPY,   rop::PATCOPY,    rop::WHITENESS};
  if (!hasMask && std::find(std::begin(kWritable), std::end(kWritable), m_rop) != std::end(kWritable)) return;
  dc.Fonts().RegisterCapture(fileIndex);
}

void IMfImgRec::Capture(CHImg& raster, const Gdiplus::Matrix& logicalToRaster) {
  if (m_captured) return;
  m_captured = true;
  std::array<int32_t, 4> copied{};
  CImg* pixels =
      raster.GetPixels(logicalToRaster, m_dest[0], m_dest[1], GetDestRight(), GetDestBottom(), &copied);
  if (!pixels) return;
  if (m_img) m_img->Release();
  m_img = pixels;
  m_img->ToRgbOrder();
  m_src[0] = m_src[1] = 0;
  m_src[2] = m_img->GetWidth();
  m_src[3] = m_img->GetHeight();
  // The pixels cover what the raster holds of the destination: only that part is drawn, at
  // its own size, the destination's directions kept.
  Gdiplus::Matrix toLogical = logicalToRaster;
  if (toLogical.Invert() != Gdiplus::Ok) return;
  Gdiplus::PointF corners[2] = {{Gdiplus::REAL(copied[0]), Gdiplus::REAL(copied[1])},
                                {Gdiplus::REAL(copied[2]), Gdiplus::REAL(copied[3])}};
  toLogical.TransformPoints(corners, 2);
  const auto place = [](int32_t& at, int32_t& size, double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    at = Clamp32(std::llround(size < 0 ? hi : lo));
    size = Clamp32(std::llround(size < 0 ? lo - hi : hi - lo));
  };
  place(m_dest[0], m_dest[2], corners[0].X, corners[1].X);
  place(m_dest[1], m_dest[3], corners[0].Y, corners[1].Y);
}

void IMfImgRec::DrawByRop(CPDFDC& dc) {
  switch (GetRop()) {
    case rop::BLACKNESS:
      return FillWithRop2(dc, 1);
    case rop::NOTPATCOPY:
      return FillWithRop2(dc, 4);
    case rop::DSTCOPY:
      return;
    case rop::PATCOPY:
      return FillWithRop2(dc, 13);
    case rop::WHITENESS:
      return FillWithRop2(dc, 16);
    case rop::NOTSRCCOPY:
      return DrawImage(dc, true);
    default:
      return DrawImage(dc, false);
  }
}

void IMfImgRec::FillWithRop2(CPDFDC& dc, uint32_t rop2) {
  if (IsEmpty()) return;
  if (rop2 == 1 || rop2 == 16) {
    const double l = m_dest[0], t = m_dest[1], r = l + m_dest[2], b = t + m_dest[3];
    return dc.FillQuad({CPdfPoint{l, t}, {r, t}, {r, b}, {l, b}}, rop2 == 1 ? 0 : 0xFFFFFF);
  }
  CExtState& state = dc.State();
  const uint32_t previous = state.rop2;
  state.rop2 = rop2;
  dc.BeginPath();
  dc.AddRectangle(m_dest[0], m_dest[1], GetDestRight(), GetDestBottom());
  dc.EndPath();
  dc.PaintPath(2);
  dc.AbortPath();
  dc.State().rop2 = previous;
}

CPdfImage* IMfImgRec::ChooseImage(CPDFDC& dc, CImg& img, bool inverted) {
  const bool part = m_src[0] != 0 || m_src[1] != 0 || m_src[2] != img.GetWidth() || m_src[3] != img.GetHeight();
  if (part || inverted)
    return dc.Images().GetClipImage(img, {m_src[0], m_src[1], m_src[2], m_src[3]},
                                    inverted ? rop::NOTSRCCOPY : rop::SRCCOPY);
  return dc.Images().GetPlainImage(img);
}

void IMfImgRec::DrawImage(CPDFDC& dc, bool inverted) {
  CImg* img = GetImage(dc);
  if (!img || img->Info().empty() || img->Bits().empty()) return;
  // A source cut to nothing by the bitmap's edges has no pixels to show.
  const CImgSourceRect source{m_src[0], m_src[1], m_src[2], m_src[3]};
  const CImgData part(*img, &source, false);
  if (part.GetWidth() <= 0 || part.GetHeight() <= 0) return;
  CPdfImage* image = ChooseImage(dc, *img, inverted);
  if (!image) return;
  image->TakePalette(dc.State().palette);
  const int orientation = GetOrientation(dc);
  const double x = std::min(double(m_dest[0]), GetDestRight()), y = std::min(double(m_dest[1]), GetDestBottom());
  const double w = std::abs(double(m_dest[2])), h = std::abs(double(m_dest[3]));
  const double a = orientation & 1 ? -w : w, d = orientation & 2 ? -h : h;
  const double e = orientation & 1 ? w : 0, f = orientation & 2 ? h : 0;
  dc.EndText();
  dc.Synchronise();
  dc.Out("q\n1 0 0 1 " + FormatReal(x, 2) + " " + FormatReal(y, 2) + " cm\n" + FormatReal(a, 2) + " 0 0 " +
         FormatReal(d, 2) + " " + FormatReal(e, 2) + " " + FormatReal(f, 2) + " cm\n/" +
         image->GetResourceName(dc.PageResources()) + " Do\nQ\n");
}

namespace {

// A bitmap transfer record; the bitmap is looked up in the document's image
// cache when first drawn, so equal pictures share one image.
class CEmfBitmapRecord : public CEmfRecord, public IMfImgRec {
public:
  CEmfBitmapRecord(uint32_t type, std::vector<uint8_t> info, std::vector<uint8_t> bits, uint32_t usage)
      : CEmfRecord(type), m_info(std::move(info)), m_bits(std::move(bits)), m_usage(usage) {}

  // `toEdge`: the source runs from its origin to the bitmap's edge.
  void SetPlace(const int32_t (&dest)[4], const int32_t (&src)[4], uint32_t rasterOp, bool toEdge) {
    m_toEdge = toEdge;
    std::copy(std::begin(dest), std::end(dest), m_dest);
    std::copy(std::begin(src), std::end(src), m_src);
    m_rop = rasterOp;
  }

  CImg* GetImage(CPDFDC& dc) override {
    if (!m_img && !m_looked && !IsEmpty() && !m_info.empty()) {
      m_looked = true;
      m_img = dc.Images().Find(m_info.data(), m_info.size(), m_bits.data(), m_bits.size());
      if (m_img) m_img->SetUsage(int(m_usage));
      if (m_img && m_toEdge) {
        m_src[2] = std::max(0, m_img->GetWidth() - m_src[0]);
        m_src[3] = std::max(0, m_img->GetHeight() - m_src[1]);
      }
    }
    return m_img;
  }

  // A mask makes every operation one for the rendered page: PDF has no masked blit.
  void SetMasked(bool masked) { m_masked = masked; }

  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    if (IsEmpty()) return true;
    if (!dc.IsAnalysis()) {
      Draw(dc);
      return true;
    }
    GetImage(dc);
    RegisterCapture(dc, FileIndex(), m_masked);
    dc.NoteDrawn();
    return true;
  }

  void CaptureRaster(CPDFDC&, CHImg& raster, const Gdiplus::Matrix& logicalToRaster) override {
    Capture(raster, logicalToRaster);
  }

protected:
  virtual void Draw(CPDFDC& dc) { DrawByRop(dc); }
  bool IsMasked() const { return m_masked; }

private:
  std::vector<uint8_t> m_info, m_bits;
  uint32_t m_usage;
  bool m_looked = false, m_toEdge = false, m_masked = false;
};

// A bitmap drawn into a parallelogram of three points (the fourth is p1 + p2 - p0). Without a mask
// the image fills the unit square under a matrix that maps it onto the parallelogram; with one,
// the rendered pixels of the parallelogram's bounding box stand in.
class CEmfPlgBltRecord : public CEmfBitmapRecord {
public:
  CEmfPlgBltRecord(std::vector<uint8_t> info, std::vector<uint8_t> bits, uint32_t usage, const int32_t (&points)[6])
      : CEmfBitmapRecord(emr::PLGBLT, std::move(info), std::move(bits), usage) {
    std::copy(std::begin(points), std::end(points), m_points);
  }

  // The destination once the mask is known.
  void PlaceDestination(const int32_t (&src)[4]) {
    int32_t dest[4] = {0, 0, 1, 1};
    if (IsMasked()) {
      const int64_t xs[4] = {m_points[0], m_points[2], m_points[4], int64_t(m_points[2]) + m_points[4] - m_points[0]};
      const int64_t ys[4] = {m_points[1], m_points[3], m_points[5], int64_t(m_points[3]) + m_points[5] - m_points[1]};
      const auto [x0, x1] = std::minmax_element(std::begin(xs), std::end(xs));
      const auto [y0, y1] = std::minmax_element(std::begin(ys), std::end(ys));
      dest[0] = Clamp32(*x0), dest[1] = Clamp32(*y0), dest[2] = Clamp32(*x1 - *x0), dest[3] = Clamp32(*y1 - *y0);
    }
    SetPlace(dest, src, rop::SRCCOPY, false);
  }

protected:
  void Draw(CPDFDC& dc) override {
    if (IsMasked()) return DrawByRop(dc);
    dc.EndText();
    dc.Synchronise();
    const double p0x = m_points[0], p0y = m_points[1];
    dc.Out("q\n" + FormatReal(m_points[2] - p0x, 2) + " " + FormatReal(m_points[3] - p0y, 2) + " " +
           FormatReal(m_points[4] - p0x, 2) + " " + FormatReal(m_points[5] - p0y, 2) + " " + FormatReal(p0x, 2) + " " +
           FormatReal(p0y, 2) + " cm\n");
    DrawByRop(dc);
    dc.Out("Q\n");
  }

private:
  int32_t m_points[6] = {};
};

// A bitmap blended onto the page with its own alpha, a constant one, or both: drawn as an image
// with a soft mask.
class CEmfAlphaBlendRecord : public CEmfBitmapRecord {
public:
  CEmfAlphaBlendRecord(std::vector<uint8_t> info, std::vector<uint8_t> bits, uint32_t usage, uint32_t blend)
      : CEmfBitmapRecord(emr::ALPHABLEND, std::move(info), std::move(bits), usage),
        m_constant(uint8_t(blend >> 16)), m_perPixel((blend >> 24) == kSourceAlpha) {}

protected:
  CPdfImage* ChooseImage(CPDFDC& dc, CImg& img, bool inverted) override {
    if (m_constant == 255 && !m_perPixel) return CEmfBitmapRecord::ChooseImage(dc, img, inverted);
    return dc.Images().GetBlendedImage(img, {m_src[0], m_src[1], m_src[2], m_src[3]}, m_constant, m_perPixel);
  }

private:
  static constexpr uint32_t kSourceAlpha = 1;
  uint8_t m_constant;
  bool m_perPixel;
};

}  // namespace

std::vector<uint8_t> RecordBlock(const std::vector<uint8_t>& body, uint32_t offset, uint32_t size) {
  if (size == 0) return {};
  if (offset < 8 || offset - 8 > body.size() || size > body.size() - (offset - 8)) throw CEmfDamaged();
  return {body.begin() + (offset - 8), body.begin() + (offset - 8) + size};
}

std::unique_ptr<CEmfRecord> CreateBitmapRecord(uint32_t type, CFields& in) {
  if (type != emr::BITBLT && type != emr::STRETCHBLT && type != emr::SETDIBITSTODEVICE && type != emr::STRETCHDIBITS &&
      type != emr::ALPHABLEND && type != emr::MASKBLT && type != emr::PLGBLT)
    return nullptr;
  const std::vector<uint8_t> body = in.Rest();
  CByteReader reader(body);
  CFields f(reader);
  f.Skip(16);  // bounds
  int32_t dest[4] = {}, src[4] = {};
  uint32_t rasterOp = rop::SRCCOPY, usage = 0, offInfo = 0, infoSize = 0, offBits = 0, bitsSize = 0;
  bool wholeWidth = false;
  if (type == emr::SETDIBITSTODEVICE) {
    dest[0] = f.I32(), dest[1] = f.I32();
    src[0] = f.I32(), src[1] = f.I32(), src[2] = f.I32(), src[3] = f.I32();
    offInfo = f.U32(), infoSize = f.U32(), offBits = f.U32(), bitsSize = f.U32();
    usage = f.U32();
    dest[2] = src[2], dest[3] = src[3];
  } else if (type == emr::STRETCHDIBITS) {
    dest[0] = f.I32(), dest[1] = f.I32();
    src[0] = f.I32(), src[1] = f.I32(), src[2] = f.I32(), src[3] = f.I32();
    offInfo = f.U32(), infoSize = f.U32(), offBits = f.U32(), bitsSize = f.U32();
    usage = f.U32(), rasterOp = f.U32();
    dest[2] = f.I32(), dest[3] = f.I32();
  } else if (type == emr::PLGBLT) {
    int32_t points[6];
    for (int32_t& v : points) v = f.I32();
    for (int32_t& v : src) v = f.I32();
    f.Skip(24 + 4);  // source transform, background colour
    usage = f.U32(), offInfo = f.U32(), infoSize = f.U32(), offBits = f.U32(), bitsSize = f.U32();
    f.Skip(12);  // mask origin and usage
    f.U32();
    const bool masked = f.U32() != 0;
    auto record = std::make_unique<CEmfPlgBltRecord>(RecordBlock(body, offInfo, infoSize), RecordBlock(body, offBits, bitsSize),
                                                     usage, points);
    record->SetMasked(masked);
    record->PlaceDestination(src);
    return record;
  } else {
    for (int32_t& v : dest) v = f.I32();
    rasterOp = f.U32();
    src[0] = f.I32(), src[1] = f.I32();
    f.Skip(24 + 4);  // source transform, background colour
    usage = f.U32(), offInfo = f.U32(), infoSize = f.U32(), offBits = f.U32(), bitsSize = f.U32();
    if (type == emr::STRETCHBLT || type == emr::ALPHABLEND) src[2] = f.I32(), src[3] = f.I32();
    wholeWidth = type == emr::BITBLT || type == emr::MASKBLT;
  }
  std::vector<uint8_t> info = RecordBlock(body, offInfo, infoSize), bits = RecordBlock(body, offBits, bitsSize);
  std::unique_ptr<CEmfBitmapRecord> record;
  // The blend function stands where the others keep their raster operation.
  if (type == emr::ALPHABLEND)
    record = std::make_unique<CEmfAlphaBlendRecord>(std::move(info), std::move(bits), usage, rasterOp);
  else
    record = std::make_unique<CEmfBitmapRecord>(type, std::move(info), std::move(bits), usage);
  if (type == emr::MASKBLT) {
    f.Skip(12);  // mask origin and usage
    f.U32();
    record->SetMasked(f.U32() != 0);
  }
  record->SetPlace(dest, src, type == emr::ALPHABLEND ? rop::SRCCOPY : rasterOp, wholeWidth);
  return record;
}

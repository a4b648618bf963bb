// Region records: fills with a brush where PDF can paint the ROP2, and the rendered pixels of
// the region's area, clipped to it, where it cannot.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "dc/FontManager.h"
#include "dc/PDFDC.h"
#include "emf/BitmapRecords.h"
#include "emf/RecordFields.h"

namespace {

bool IsPaintable(uint32_t rop2) { return rop2 == 1 || rop2 == 4 || rop2 == 13 || rop2 == 16; }
constexpr uint32_t kNop = 11;

class CEmfRegionRecord : public CEmfRecord, public IMfImgRec {
public:
  // `brush`: a handle, or none (-1) for the selected brush; `stroke`: FRAMERGN's frame size.
  CEmfRegionRecord(uint32_t type, CPDFDC::CRects rects, std::array<int32_t, 4> bounds, int64_t brush,
                   std::array<int32_t, 2> stroke)
      : CEmfRecord(type), m_rects(std::move(rects)), m_bounds(bounds), m_brush(brush), m_stroke(stroke) {}

  CImg* GetImage(CPDFDC&) override { return m_img; }

  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    if (m_rects.empty()) return true;
    const uint32_t rop2 = dc.State().rop2;
    const bool fill = Type() == emr::FILLRGN || Type() == emr::PAINTRGN;
    if (Type() != emr::INVERTRGN && rop2 == kNop) return true;
    if (dc.IsAnalysis()) {
      if (!fill || !IsPaintable(rop2)) SetCaptureArea(dc);
      if (Type() != emr::INVERTRGN) dc.NoteDrawn();
      return true;
    }
    if (fill && IsPaintable(rop2)) {
      dc.FillRects(m_rects, m_brush < 0 ? dc.State().brush : dc.BrushAt(uint32_t(m_brush)));
      return true;
    }
    if (Type() == emr::INVERTRGN) {
      DrawByRop(dc);
      return true;
    }
    dc.ClipToRects(Type() == emr::FRAMERGN ? FrameRects() : m_rects, [&] { DrawByRop(dc); });
    return true;
  }

  void CaptureRaster(CPDFDC&, CHImg& raster, const Gdiplus::Matrix& logicalToRaster) override {
    Capture(raster, logicalToRaster);
  }

private:
  // The region's bounds and one unit more on every side, widened by the frame.
  void SetCaptureArea(CPDFDC& dc) {
    const int64_t cx = m_stroke[0], cy = m_stroke[1];
    m_dest[0] = Clamp32(m_bounds[0] - cx / 2 - 1);
    m_dest[1] = Clamp32(m_bounds[1] - cy / 2 - 1);
    m_dest[2] = Clamp32(int64_t(m_bounds[2]) - m_bounds[0] + cx + 2);
    m_dest[3] = Clamp32(int64_t(m_bounds[3]) - m_bounds[1] + cy + 2);
    std::copy(std::begin(m_dest), std::end(m_dest), m_src);
    dc.Fonts().RegisterCapture(FileIndex());
  }

  CPDFDC::CRects FrameRects() const {
    const int64_t cx = m_stroke[0], cy = m_stroke[1];
    CPDFDC::CRects out;
    for (const auto& r : m_rects)
      out.push_back({Clamp32(r[0] - cx / 2), Clamp32(r[1] - cy / 2), Clamp32(r[2] + cx - cx / 2 + 1), Clamp32(r[3] + cy - cy / 2 + 1)});
    return out;
  }

  CPDFDC::CRects m_rects;
  std::array<int32_t, 4> m_bounds;
  int64_t m_brush;
  std::array<int32_t, 2> m_stroke;
};

}  // namespace

std::unique_ptr<CEmfRecord> CreateRegionRecord(uint32_t type, CFields& in) {
  if (type != emr::FILLRGN && type != emr::FRAMERGN && type != emr::INVERTRGN && type != emr::PAINTRGN) return nullptr;
  in.Rect();  // bounds
  const uint32_t size = in.U32();
  int64_t brush = -1;
  std::array<int32_t, 2> stroke{};
  if (type == emr::FILLRGN || type == emr::FRAMERGN) brush = in.U32();
  if (type == emr::FRAMERGN) stroke = {in.I32(), in.I32()};
  if (size < 32) throw CEmfDamaged();
  in.Need(size, 1);
  in.Skip(8);  // header size, type
  const uint32_t count = in.U32();
  in.Skip(4);  // buffer size
  const std::array<int32_t, 4> bounds = in.Rect();
  if (count > (size - 32) / 16) throw CEmfDamaged();
  CPDFDC::CRects rects(count);
  for (auto& r : rects) r = in.Rect();
  return std::make_unique<CEmfRegionRecord>(type, std::move(rects), bounds, brush, stroke);
}

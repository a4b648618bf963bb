#include "emf/ClipRecords.h"

#include <algorithm>

#include "dc/PDFDC.h"
#include "emf/RecordFields.h"

bool CEmfClipRecord::Activate(CPDFDC& dc, const CEmfRecord* next) {
  if (!next || next->Type() == emr::RESTOREDC) return false;
  if (dc.IsAnalysis()) m_parent = dc.State().clip;
  if (!dc.IsAnalysis() && !m_used && m_drawnUnder == 0) return false;
  dc.State().clip = this;
  return true;
}

bool CEmfClipRecord::Play(CPDFDC& dc, const CEmfRecord* next) {
  if (!Activate(dc, next)) return true;
  if (dc.IsAnalysis())
    Analyse(dc);
  else
    Output(dc);
  return true;
}

void CEmfClipRecord::NoteDrawnUnder(CPDFDC& dc, bool stateChanged, const std::array<double, 4>* ink) {
  if (!ink || !Holds(*ink)) m_inkOutside = true;
  if (m_drawnUnder == 0) {
    // Every clip around this one bounds what is drawn here, not only the nearest.
    for (CEmfClipRecord* outer = m_parent; outer && !outer->m_used; outer = outer->m_parent) outer->MarkUsed();
    for (const CEmfClipRecord* clip = this; clip; clip = clip->m_parent)
      if (clip->m_needsRegions) dc.SetRegionClipping(true);
    m_drawnUnder = 1;
  } else if (m_drawnUnder == 1 && stateChanged) {
    m_drawnUnder = 2;
  }
}

void CEmfClipRecord::RestoreParent(CPDFDC& dc) { dc.State().clip = m_parent; }

namespace {

class CEmfExcludeClipRectRecord : public CEmfClipRecord {
public:
  CEmfExcludeClipRectRecord(uint32_t type, std::array<int32_t, 4> rect) : CEmfClipRecord(type), m_rect(rect) {}

protected:
  void Analyse(CPDFDC& dc) override {
    if (Type() != emr::INTERSECTCLIPRECT) return;
    // Only a rectangle that stays upright on the page is compared with what is drawn under it.
    const CPdfPoint a = dc.LogicalToPage(m_rect[0], m_rect[1]), b = dc.LogicalToPage(m_rect[2], m_rect[3]);
    const CPdfPoint c = dc.LogicalToPage(m_rect[0], m_rect[3]);
    if (c.x != a.x || c.y != b.y) return;
    m_onPage = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    m_upright = true;
  }
  void Output(CPDFDC& dc) override {
    if (Type() == emr::INTERSECTCLIPRECT) {
      // A clip that all its content lies inside changes nothing.
      if (!HoldsAllDrawn()) dc.IntersectClipRect(m_rect[0], m_rect[1], m_rect[2], m_rect[3]);
    } else {
      dc.ExcludeClipRect(m_rect[0], m_rect[1], m_rect[2], m_rect[3]);
    }
  }
  bool Holds(const std::array<double, 4>& ink) const override {
    return m_upright && ink[0] >= m_onPage[0] && ink[1] >= m_onPage[1] && ink[2] <= m_onPage[2] && ink[3] <= m_onPage[3];
  }

private:
  std::array<int32_t, 4> m_rect;
  std::array<double, 4> m_onPage{};
  bool m_upright = false;
};

class CEmfSelectClipPathRecord : public CEmfClipRecord {
public:
  CEmfSelectClipPathRecord(uint32_t type, uint32_t mode) : CEmfClipRecord(type), m_mode(mode) {}
  bool Play(CPDFDC& dc, const CEmfRecord* next) override {
    CEmfClipRecord::Play(dc, next);
    dc.AbortPath();
    return true;
  }

protected:
  void Analyse(CPDFDC&) override {
    if (m_mode >= 2 && m_mode <= 5) NeedRegions();
  }
  void Output(CPDFDC& dc) override { dc.SelectClipPath(int(m_mode)); }

private:
  uint32_t m_mode;
};

class CEmfExtSelectClipRgnRecord : public CEmfClipRecord {
public:
  CEmfExtSelectClipRgnRecord(uint32_t type, uint32_t mode, std::vector<std::array<int32_t, 4>> rects)
      : CEmfClipRecord(type), m_mode(mode), m_rects(std::move(rects)) {}
  bool IsClipReset() const override { return m_mode == 5 && m_rects.empty(); }

protected:
  void Analyse(CPDFDC& dc) override {
    if ((!m_parent || m_parent->IsClipReset()) && IsClipReset()) return RestoreParent(dc);
    if (m_mode >= 2 && m_mode <= 5 && (m_parent || m_mode != 5)) NeedRegions();
  }
  void Output(CPDFDC& dc) override { dc.SelectClipRegion(m_rects, int(m_mode)); }

private:
  uint32_t m_mode;
  std::vector<std::array<int32_t, 4>> m_rects;
};

// OFFSETCLIPRGN and SETMETARGN.
class CEmfRegionChangeRecord : public CEmfClipRecord {
public:
  CEmfRegionChangeRecord(uint32_t type, int32_t dx, int32_t dy) : CEmfClipRecord(type), m_dx(dx), m_dy(dy) {}

protected:
  void Analyse(CPDFDC& dc) override {
    if (!m_parent) return RestoreParent(dc);
    if (m_parent->IsClipReset()) return RestoreParent(dc);
    if (Type() == emr::OFFSETCLIPRGN) NeedRegions();
  }
  void Output(CPDFDC& dc) override {
    if (Type() == emr::OFFSETCLIPRGN)
      dc.OffsetClipRgn(m_dx, m_dy);
    else
      dc.SetMetaRgn();
  }

private:
  int32_t m_dx, m_dy;
};

std::vector<std::array<int32_t, 4>> RegionRects(CFields& in, uint32_t size) {
  if (size == 0) return {};
  if (size < 32) throw CEmfDamaged();
  in.U32();  // header size
  in.U32();  // kind
  const uint32_t count = in.U32();
  in.U32();
  in.Rect();
  in.Need(count, 16);
  if (uint64_t(count) * 16 > size - 32) throw CEmfDamaged();
  std::vector<std::array<int32_t, 4>> rects(count);
  for (auto& r : rects) r = in.Rect();
  return rects;
}

}  // namespace

std::unique_ptr<CEmfRecord> CreateClipRecord(uint32_t type, CFields& in) {
  switch (type) {
    case emr::EXCLUDECLIPRECT:
    case emr::INTERSECTCLIPRECT: return std::make_unique<CEmfExcludeClipRectRecord>(type, in.Rect());
    case emr::SELECTCLIPPATH: return std::make_unique<CEmfSelectClipPathRecord>(type, in.U32());
    case emr::EXTSELECTCLIPRGN: {
      const uint32_t size = in.U32(), mode = in.U32();
      return std::make_unique<CEmfExtSelectClipRgnRecord>(type, mode, RegionRects(in, size));
    }
    case emr::OFFSETCLIPRGN: {
      const int32_t dx = in.I32(), dy = in.I32();
      return std::make_unique<CEmfRegionChangeRecord>(type, dx, dy);
    }
    case emr::SETMETARGN: return std::make_unique<CEmfRegionChangeRecord>(type, 0, 0);
    default: return nullptr;
  }
}

// The chart's free objects and auxiliary lines: their lists, their layout by binding, the
// growth of the chart around them, free-form boxes, and the drawing of the free objects.
#include <algorithm>
#include <cmath>
#include <vector>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "elements/chart/ChartRects.h"
#include "elements/chart/DrawingChanges.h"
#include "layout/ChartGrid.h"
#include "platform/gdi/Graphics.h"
#include "vlx/XIterator.h"

namespace {

constexpr double kTolerance = 1e-6;

CZTFreeObj* makeFreeObject(XChDrawing* drawing, CZTChart* chart, bool masterPage) {
  if (drawing->GetTable()) return new CZTFreeObjTable(drawing, chart);
  if (drawing->GetLegend()) return new CZTLegend(drawing, chart, masterPage);
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  if (!drawing->GetDrawingStyle(style)) return nullptr;
  switch (style.drawingType) {
    case 0: return nullptr;
    case 1: return new CZTFreeObjLine(drawing, chart, masterPage);
    case 7: return new CZTComment(drawing, chart);
    default: return new CZTFreeObjBox(drawing, chart, masterPage);
  }
}

// The drawings of kind 0 have no free object.
bool makesFreeObject(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  return drawing->GetTable() || drawing->GetLegend() || (drawing->GetDrawingStyle(style) && style.drawingType != 0);
}

// The list's members sorted by the place of their drawings in the enumeration; members of
// drawings it does not hold go last.
void sortByDrawings(CZTFreeObjList& list, XIterator* drawings) {
  std::vector<vlx::XObj*> order;
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;) order.push_back(item.get());
  const auto place = [&](const CZTFreeObj* object) {
    return std::find(order.begin(), order.end(), object->GetXObj()) - order.begin();
  };
  std::vector<CZTFreeObj*> members(list.begin(), list.end());
  std::stable_sort(members.begin(), members.end(),
                   [&](const CZTFreeObj* a, const CZTFreeObj* b) { return place(a) < place(b); });
  list.RemoveAll();
  for (CZTFreeObj* member : members) list.AddTail(member);
}

template <typename Each>
void forEachDrawing(XIterator* drawings, Each&& each) {
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;)
    if (auto* drawing = dynamic_cast<XChDrawing*>(item.get())) each(drawing);
}

}  // namespace

// The chart keeps the drawings bound to the page, which every sub-chart page shows as master-page
// objects, apart from those bound to a sub-chart or a box; of these a sub-chart shows its own.
void CZTChart::InitFreeObjects() {
  m_mpFreeObjects.Clear();
  m_freeObjects.Clear();
  if (!m_pSubChart) return;
  XPtr<XIterator> masterPage;
  if (XPtr<XChart> chart = GetXChart()) chart->EnumDrawings(&masterPage);
  forEachDrawing(masterPage, [&](XChDrawing* drawing) {
    if (CZTFreeObj* made = makeFreeObject(drawing, this, true)) m_mpFreeObjects.AddTail(made);
  });
  XPtr<XIterator> own;
  m_pSubChart->EnumDrawings(&own);
  forEachDrawing(own, [&](XChDrawing* drawing) {
    CZTFreeObj* made = isOwnDrawing(drawing) ? makeFreeObject(drawing, this, false) : nullptr;
    if (!made) return;
    // A branch shows only the objects of its own boxes.
    if (m_bBranchMode && (!made->IsAnchorToPosition() || !made->IsVisible())) delete made;
    else m_freeObjects.AddTail(made);
  });
}

bool CZTChart::isOwnDrawing(XChDrawing* drawing) {
  CDrawingStyle binding(CDrawingStyle::M_BINDING);
  if (!drawing->GetDrawingStyle(binding)) return false;
  vlx::XObj* anchor = binding.anchor.get();
  return binding.binding == BIND_BOX ? FindBox(dynamic_cast<XChPosition*>(anchor), 7) != nullptr
                                     : anchor == static_cast<vlx::XObj*>(m_pSubChart);
}

bool CZTChart::HasFreeObjectOfEachDrawing() {
  // A branch leaves some drawings without objects: it is made anew.
  if (m_bBranchMode) return false;
  if (!m_pSubChart) return m_freeObjects.IsEmpty() && m_mpFreeObjects.IsEmpty();
  const auto matches = [](const CZTFreeObjList& list, const std::vector<vlx::XObj*>& drawings) {
    if (size_t(list.GetCount()) != drawings.size()) return false;
    for (const CZTFreeObj* object : list)
      if (std::find(drawings.begin(), drawings.end(), object->GetXObj()) == drawings.end()) return false;
    return true;
  };
  std::vector<vlx::XObj*> masterPage, own;
  XPtr<XIterator> list;
  if (XPtr<XChart> chart = GetXChart()) chart->EnumDrawings(&list);
  forEachDrawing(list, [&](XChDrawing* drawing) {
    if (makesFreeObject(drawing)) masterPage.push_back(drawing);
  });
  list.Release();
  m_pSubChart->EnumDrawings(&list);
  forEachDrawing(list, [&](XChDrawing* drawing) {
    if (makesFreeObject(drawing) && isOwnDrawing(drawing)) own.push_back(drawing);
  });
  return matches(m_mpFreeObjects, masterPage) && matches(m_freeObjects, own);
}

void CZTChart::OrderFreeObjects() {
  if (!m_pSubChart) return;
  XPtr<XIterator> masterPage;
  if (XPtr<XChart> chart = GetXChart()) chart->EnumDrawings(&masterPage);
  sortByDrawings(m_mpFreeObjects, masterPage);
  XPtr<XIterator> own;
  m_pSubChart->EnumDrawings(&own);
  sortByDrawings(m_freeObjects, own);
}

void CZTChart::InitAuxLines() {
  m_auxLines.Clear();
  if (!m_pSubChart) return;
  XPtr<XIterator> lines;
  m_pSubChart->EnumAuxLines(&lines);
  for (XPtr<vlx::XObj> item; lines && lines->GetNext(&item) && item;)
    if (auto* line = dynamic_cast<XChAuxLine*>(item.get())) m_auxLines.AddTail(new CZTAuxLine(line, this));
}

// Laying out

void CZTChart::LayoutAnchoredObjects() {
  for (CZTFreeObj* object : m_freeObjects)
    if (object->IsAnchorToPosition() && object->IsVisible()) object->Layout();
}

void CZTChart::LayoutNonAnchoredObjects(bool mp) {
  if (!IsRemoveMPO())
    for (CZTFreeObj* object : m_mpFreeObjects) object->Layout();
  if (mp) return;
  for (CZTFreeObj* object : m_freeObjects)
    if (!object->IsAnchorToPosition()) object->Layout();
}

void CZTChart::LayoutNonAnchoredWithAdjustment(bool mp) {
  for (int pass = 0; pass < 2; ++pass) {
    LayoutNonAnchoredObjects(mp);
    CDRect placed = GetNonAnchoredFreeObjectsRect(mp);
    if (IsNullRect(placed)) return;
    bool changed = false;
    const CDPoint into(std::max(0.0, -placed.left), std::max(0.0, -placed.top));
    if (into.x > kTolerance || into.y > kTolerance) {
      CDPoint by = into;
      OffsetFreeObjects(by, 2);
      placed.OffsetRect(into.x, into.y);
      changed = true;
    }
    if (m_geometry.size.cx < placed.right) m_geometry.size.cx = placed.right, changed = true;
    if (m_geometry.size.cy < placed.bottom) m_geometry.size.cy = placed.bottom, changed = true;
    if (!changed) return;
  }
}

namespace {

// Grows one side of the chart so that the object, laid out beside its binding origin, fits.
void growFor(double& side, int binding, double low, double high, bool widths) {
  const int near = widths ? BIND_LEFT : BIND_TOP, middle = widths ? BIND_CENTER : BIND_MIDDLE;
  if (binding == near) {
    side = std::max(side, high);
    side = std::max(side, high - low);
  } else if (binding == middle) {
    side = std::max(side, 2 * high);
    side = std::max(side, -2 * low);
  } else {
    side = std::max(side, high - low);
  }
}

}  // namespace

void CZTChart::AdjustChartSizebyNonAnchoredFreeObjects(bool widths, bool mp) {
  const auto adjust = [&](CZTFreeObjList& list) {
    for (CZTFreeObj* object : list) {
      int horizontal = 0, vertical = 0, kind = 0;
      if (!object->GetBinding(horizontal, vertical, kind, nullptr) || kind == BIND_BOX) continue;
      object->DisableOffset();
      object->Layout();
      object->EnableOffset();
      const CDRect r = object->GetDrawRect();
      if (widths) growFor(m_geometry.size.cx, horizontal, r.left, r.right, true);
      else growFor(m_geometry.size.cy, vertical, r.top, r.bottom, false);
    }
  };
  if (!IsRemoveMPO()) adjust(m_mpFreeObjects);
  if (!mp) adjust(m_freeObjects);
}

void CZTChart::AdjustFreeObject(bool mp) {
  if (!IsRemoveMPO())
    for (CZTFreeObj* object : m_mpFreeObjects) object->Adjust();
  if (mp) return;
  for (CZTFreeObj* object : m_freeObjects) object->Adjust();
}

void CZTChart::OffsetFreeObjects(const CDPoint& offset, int mode) {
  for (CZTFreeObj* object : m_freeObjects)
    if (mode == 0 || (mode == 1) == object->IsAnchorToPosition()) object->Offset(offset);
  if (mode == 1 || IsRemoveMPO()) return;
  for (CZTFreeObj* object : m_mpFreeObjects) object->Offset(offset);
}

void CZTChart::AuxLinesLayout() {
  if (!m_auxLines.IsEmpty()) {
    DoBuildChartGrid(true);
    for (CZTAuxLine* line : m_auxLines) line->Layout();
  }
  m_pChartGrid->ClearGrid();
}

void CZTChart::OffsetAuxLines(const CDPoint& offset) {
  for (CZTAuxLine* line : m_auxLines) line->Offset(offset);
}

namespace {

void ownSegments(CZTGroupBox* node, void* chart) {
  CZTConnector& connector = node->GetConnector();
  for (int i = 0; i < connector.SegmentCount(); ++i)
    if (CZTConnectorSegment* segment = connector.GetAt(i)) segment->SetZTChart(static_cast<CZTChart*>(chart));
}

void listSegments(CZTGroupBox* node, void* list) {
  const CZTConnector& connector = node->GetConnector();
  for (int i = 0; i < connector.SegmentCount(); ++i)
    if (CZTConnectorSegment* segment = connector.GetAt(i)) static_cast<CZTElementList*>(list)->AddTail(segment);
}

constexpr int kAllBoxes = kWalkHidden | kWalkCollapsed | kWalkInnerBoxes;

}  // namespace

void CZTChart::ConnectorsLayout() { ForEachBox(ownSegments, kAllBoxes, this); }

bool CZTChart::GetConnectLineSegmentList(CZTElementList& list) {
  ForEachBox(listSegments, kAllBoxes, &list);
  return !list.IsEmpty();
}

// Free-form boxes

void CZTChart::SetFreeFormBoxInfo() {
  CChartLayoutCache::CTreeRead& read = m_layoutCache.GetTreeRead();
  if (read.plain) {
    m_bHasFreeFormBoxes = m_bHasMRBBoxes = false;
    return;
  }
  // Both in one walk over the boxes.
  struct CKinds {
    bool freeForm = false, multiRecord = false;
  } kinds;
  ForEachBox(
      [](CZTGroupBox* node, void* context) {
        auto& k = *static_cast<CKinds*>(context);
        k.freeForm = k.freeForm || node->IsFreeFormElement();
        k.multiRecord = k.multiRecord || node->IsMultiRecord();
      },
      kAllBoxes, &kinds);
  m_bHasFreeFormBoxes = kinds.freeForm;
  m_bHasMRBBoxes = kinds.multiRecord;
  read.plain = !kinds.freeForm && !kinds.multiRecord;
}

bool CZTChart::SetFreeFormBoxPositions() {
  if (!m_bHasFreeFormBoxes) return false;
  // The boxes stand where the layout makers' free-form pass put them, at their stored places.
  AuxLinesLayout();
  const CDRect lines = GetAuxlinesRect(true);
  LayoutAnchoredObjects();
  const CDRect objects = GetAnchoredFreeObjectsRect(true);
  CDRect all = GetBoxSizes(true, true, nullptr);
  all.UnionRect(all, lines);
  all.UnionRect(all, objects);
  if (all.left < -kTolerance || all.top < -kTolerance) {
    const CDPoint by(-std::min(all.left, 0.0), -std::min(all.top, 0.0));
    if (m_pRootGroupBox) m_pRootGroupBox->Offset(by);
    OffsetAuxLines(by);
    OffsetFreeObjects(by, 0);
    all.right += by.x;
    all.bottom += by.y;
  }
  const CDSize before = m_geometry.size;
  if (all.right > m_geometry.size.cx + kTolerance) m_geometry.size.cx = all.right;
  if (all.bottom > m_geometry.size.cy + kTolerance) m_geometry.size.cy = all.bottom;
  return !(before == m_geometry.size);
}

// Page settings

CPageSettings* CZTChart::GetPageSettings(bool refresh) {
  if (refresh) m_pageSettings.reset();
  if (!m_pageSettings) {
    CPageSettings settings;
    if (!GetPageSettings(&settings)) return nullptr;
    m_pageSettings = settings;
  }
  return &*m_pageSettings;
}

// Master-page rebinding

void CZTChart::RebindMPO() {
  CDrawingChanges::CRebound rebound;
  for (CZTFreeObj* object : m_mpFreeObjects) {
    int horizontal = 0, vertical = 0, kind = 0;
    if (!object->GetBinding(horizontal, vertical, kind, nullptr) || vertical != BIND_TOP2) continue;
    const CDPoint now = object->GetObjOffset(this);
    const CDPoint top = CZTFreeObj::GetObjOffsetSt(this, kind, nullptr, horizontal, BIND_TOP);
    rebound.emplace_back(object->GetXDrawing(), CDPoint(now.x - top.x, now.y - top.y));
  }
  m_pDrawingChanges->SetRebound(std::move(rebound));
}

// Drawing

void CZTChart::DrawFreeObjects(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  if (!IsRemoveMPO() && !m_mpFreeObjects.IsEmpty()) {
    const Gdiplus::GraphicsState state = g->Save();
    const CDRect chart = GetChartRect();
    g->IntersectClip(Gdiplus::RectF(Gdiplus::REAL(chart.left), Gdiplus::REAL(chart.top), Gdiplus::REAL(chart.Width()),
                                    Gdiplus::REAL(chart.Height())));
    const double s = m_dUniformMPOScale;
    const bool scaled = vi && m_bUniformMPO && !m_bLayoutMPMode && s > kTolerance && std::abs(s - 1.0) > kTolerance;
    if (scaled) {
      Gdiplus::Matrix transform;
      g->GetTransform(&transform);
      Gdiplus::REAL m[6];
      transform.GetElements(m);
      g->TranslateTransform(Gdiplus::REAL(m[4] / s - m[4]), Gdiplus::REAL(m[5] / s - m[5]));
      g->SetPageScale(Gdiplus::REAL(g->GetPageScale() * s));
      vi->SetScaleMPO(true);
    }
    for (CZTFreeObj* object : m_mpFreeObjects)
      if (object->GetXDrawing()) object->Render(g, vi);
    if (scaled) vi->SetScaleMPO(false);
    g->Restore(state);
  }
  if (vi && vi->IsMasterPageOnly()) return;
  for (CZTFreeObj* object : m_freeObjects)
    if (object->GetXDrawing() && object->GetType() != eztComment) object->Render(g, vi);
}

// Free lines: their end points from the stored rectangle and the direction code, drawing through
// the chart's line drawing, and hit tests along the line.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "elements/free/FreeObjectGeometry.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr double kMinGrowth = 1.0 / 72;

CDRect spanned(const CDPoint& a, const CDPoint& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

void CZTFreeObjLine::Layout() {
  CLineStyle line;
  CShadowStyle shadow;
  GetXDrawing()->GetLineStyle(line);
  GetXDrawing()->GetLineShadow(shadow);
  m_dWidth = line.width;
  m_rect = GetStoredRect();
  const CDRect& r = m_rect;
  const CDPoint lt(r.left, r.top), rt(r.right, r.top), lb(r.left, r.bottom), rb(r.right, r.bottom);
  // Cleared each time, so that a line turned away from the axes is hit along itself again.
  m_bHorizontal = m_bVertical = false;
  switch (line.direction) {
    case 0:
    case 1: m_start = lt, m_end = rb; break;
    case 2: m_start = lb, m_end = rt; break;
    case 3: m_start = lt, m_end = rt, m_bHorizontal = true; break;
    case 4: m_start = rt, m_end = lt, m_bHorizontal = true; break;
    case 5: m_start = lt, m_end = lb, m_bVertical = true; break;
    case 6: m_start = lb, m_end = lt, m_bVertical = true; break;
    case 7: m_start = rb, m_end = lt; break;
    case 8: m_start = rt, m_end = lb; break;
    default: break;
  }
  if (IsEnableOffset()) Offset(GetObjOffset(GetZTChart()));
  const double grow = std::max(m_dWidth, kMinGrowth);
  m_rect.InflateRect(grow, grow);
  if (shadow.style == SHADOW_NONE) return;
  const CDSize by = CChartDrawing::GetShadowOffset(shadow);
  (by.cx < 0 ? m_rect.left : m_rect.right) += by.cx;
  (by.cy < 0 ? m_rect.top : m_rect.bottom) += by.cy;
}

void CZTFreeObjLine::Offset(const CDPoint& by) {
  m_rect.OffsetRect(by.x, by.y);
  for (CDPoint* p : {&m_start, &m_end}) p->x += by.x, p->y += by.y;
}

void CZTFreeObjLine::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  IElementChart* chart = GetZTChart();
  const bool scaled = vi && vi->IsScaleMPO() && chart;
  const CDPoint by = scaled ? GetUniformedMPOffset(chart->GetUniformMPOScale()) : CDPoint();
  CDRect rect = m_rect;
  rect.OffsetRect(by.x, by.y);
  if (!IsVisible() || !g->IsVisible(freeobj::ToRectF(rect))) return;
  CShadowStyle shadow;
  CLineStyle line;
  GetXDrawing()->GetLineShadow(shadow);
  GetXDrawing()->GetLineStyle(line);
  const CDPoint start(m_start.x + by.x, m_start.y + by.y), end(m_end.x + by.x, m_end.y + by.y);
  CChartDrawing::DrawLine(g, vi, start, end, line, &shadow, erLineAndShadow, false, false);
}

// Hit tests and selection

bool CZTFreeObjLine::GetSelInfo(CSelectionInfo& info) {
  info.SetKind(CSelectionInfo::kLine);
  info.GetRect() = CDRect(m_start.x, m_start.y, m_end.x, m_end.y);
  CLineStyle line(CLineStyle::M_WIDTH | CLineStyle::M_COLOR);
  GetXDrawing()->GetLineStyle(line);
  info.SetLine(line.width, line.color);
  return true;
}

bool CZTFreeObjLine::PtIn(const CDPoint& p, CViewInfo* vi) {
  const double tol = m_dWidth / 2 + (vi ? vi->GetABSSize(3, 3).cx : 0.0);
  CDRect r = spanned(m_start, m_end);
  if (r.Width() < 1e-6 && r.Height() < 1e-6) return false;
  r.InflateRect(tol, tol);
  if (!r.PtInRect(p)) return false;
  if (m_bHorizontal || m_bVertical) return true;
  const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
  const double c = (m_start.x - p.x) * dy - (m_start.y - p.y) * dx;
  return c * c <= (dx * dx + dy * dy) * tol * tol;
}

bool CZTFreeObjLine::InRect(const CDRect& rect, CViewInfo* /*vi*/) { return rect.PtInRect(m_start) && rect.PtInRect(m_end); }

int CZTFreeObjLine::PtInSelector(const CDPoint& p, CViewInfo* vi) {
  if (!IsSelect() || !vi) return 0;
  const CDSize half = vi->GetABSSize(3, 3);
  const CDRect ends(m_start.x, m_start.y, m_end.x, m_end.y);
  if (freeobj::TrackRect(ends, half, ehtTopLeft).PtInRect(p)) return ehtTopLeft;
  if (freeobj::TrackRect(ends, half, ehtBottomRight).PtInRect(p)) return ehtBottomRight;
  return 0;
}

CElHitTestInfo* CZTFreeObjLine::CreateElHitTestInfo(const CDPoint&, EHitTestType type, CViewInfo*) {
  return new CElHitTestInfo(type);
}

CDRect CZTFreeObjLine::GetAccurateRect() const {
  CDRect r = spanned(m_start, m_end);
  const double h = m_dWidth / 2, dx = r.Width(), dy = r.Height();
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length < 1e-5) {
    r.InflateRect(h, h);
    return r;
  }
  const double ox = dy * h / length, oy = dx * h / length;
  return {r.left - ox, r.top - oy, r.right + ox, r.bottom + oy};
}

// Navigation among the lines

namespace {

bool isLine(const CZTFreeObj* object) { return dynamic_cast<const CZTFreeObjLine*>(object) != nullptr; }

}  // namespace

CZTElement* CZTFreeObjLine::GetPrevObject() { return GetNeighbour(false, isLine); }
CZTElement* CZTFreeObjLine::GetNextObject() { return GetNeighbour(true, isLine); }

// The auxiliary line as an element: drawing, hit testing, selection, dragging and navigation.
// Its route comes from AuxLineRouting.cpp.
#include "ZTChart/elements/lines/CZTAuxLine.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "layout/ChartGrid.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr double kSamePoint = 1e-6;

bool IsSamePoint(const CDPoint& a, const CDPoint& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

bool IsVertical(const CDPoint& a, const CDPoint& b) { return IsLineVertical({a.x, a.y}, {b.x, b.y}); }

CDRect Spanned(const CDPoint& a, const CDPoint& b) {
  return CDRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// A point on the rectangle's right or bottom border counts as outside.
bool InGrown(const CDPoint& a, const CDPoint& b, double tolerance, const CDPoint& point) {
  CDRect r = Spanned(a, b);
  r.InflateRect(tolerance, tolerance);
  return r.PtInRect(point);
}

}  // namespace

void CZTAuxLine::GetDirectionPoint(EBoxEdge edge, CPoint& direction) {
  switch (edge) {
    case ebeLeft: direction = CPoint(-1, 0); break;
    case ebeTop: direction = CPoint(0, -1); break;
    case ebeRight: direction = CPoint(1, 0); break;
    case ebeBottom:
    case ebeCentre: direction = CPoint(0, 1); break;
    default: break;
  }
}

bool CZTAuxLine::IsVisible() const {
  for (const CZTBox* end : m_pBoxes)
    if (!end || !end->IsVisible() || end->IsHiddenBox()) return false;
  return true;
}

bool CZTAuxLine::IsConnectToFreeFormBox() const {
  if (!m_pBoxes[0] || !m_pBoxes[1]) return false;
  return m_pBoxes[0]->IsFreeFormOrChild() || m_pBoxes[1]->IsFreeFormOrChild();
}

void CZTAuxLine::Offset(const CDPoint& by) {
  for (CDPoint& point : m_points) point = point + by;
  m_rect.OffsetRect(by);
}

// Drawing

void CZTAuxLine::GetPointsForDrawing(std::vector<CDPoint>& out) const {
  out.clear();
  const int n = static_cast<int>(m_points.size());
  if (n < 6) return;
  int k = 1;
  while (k < 5 && IsSamePoint(m_points[k], m_points[k - 1])) ++k;
  out.push_back(m_points[0]);
  if (k < 5) {
    bool vertical = IsVertical(m_points[k - 1], m_points[k]);
    for (int i = k; i < n; ++i)
      if (IsVertical(m_points[i - 1], m_points[i]) != vertical && !IsSamePoint(m_points[i - 1], m_points[i])) {
        out.push_back(m_points[i - 1]);
        vertical = !vertical;
      }
  }
  out.push_back(m_points[5]);
}

void CZTAuxLine::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g || !m_pLine || !IsVisible()) return;
  const Gdiplus::RectF area(Gdiplus::REAL(m_rect.left), Gdiplus::REAL(m_rect.top), Gdiplus::REAL(m_rect.Width()),
                            Gdiplus::REAL(m_rect.Height()));
  if (!g->IsVisible(area)) return;
  CLineStyle style(CLineStyle::kAllMembers);
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  m_pLine->GetLineStyle(style);
  m_pLine->GetShadowStyle(shadow);
  std::vector<CDPoint> points;
  GetPointsForDrawing(points);
  const int last = static_cast<int>(points.size()) - 2;
  // Every shadow first, so that no shadow lies over a corner of the line.
  for (const ERender pass : {erShadowOnly, erLineOnly})
    for (int i = 0; i <= last; ++i) {
      CLineStyle piece = style;
      if (i != 0) piece.startArrow = CArrowStyle();
      if (i != last) piece.endArrow = CArrowStyle();
      CChartDrawing::DrawLine(g, vi, points[i], points[i + 1], piece, &shadow, pass, i != 0, i != last);
    }
}

// Selection and hit testing

bool CZTAuxLine::GetSelInfo(CSelectionInfo& info) {
  if (m_points.size() < 2) return false;
  CLineStyle style(CLineStyle::M_WIDTH | CLineStyle::M_COLOR);
  if (m_pLine) m_pLine->GetLineStyle(style);
  info.SetKind(CSelectionInfo::kLine);
  info.GetRect() = CDRect(m_points.front().x, m_points.front().y, m_points.back().x, m_points.back().y);
  info.SetLine(style.width, style.color);
  return true;
}

// The width of three device pixels.
double CZTAuxLine::hitTolerance(CViewInfo* vi) { return vi ? vi->GetABSSize(3, 3).cx : 0.0; }

bool CZTAuxLine::PtIn(const CDPoint& point, CViewInfo* vi) {
  if (!IsVisible()) return false;
  const double tolerance = hitTolerance(vi);
  for (size_t i = 1; i < m_points.size(); ++i)
    if (InGrown(m_points[i - 1], m_points[i], tolerance, point)) return true;
  return false;
}

bool CZTAuxLine::InRect(const CDRect& rect, CViewInfo*) {
  if (!IsVisible()) return false;
  return std::all_of(m_points.begin(), m_points.end(), [&](const CDPoint& p) { return rect.PtInRect(p); });
}

int CZTAuxLine::PtInSelector(const CDPoint& point, CViewInfo* vi) {
  if (!IsVisible() || !IsSelect() || !vi || !vi->GetView() || m_points.size() < 6) return ehtNone;
  const CDSize size = vi->GetView()->DPtoABS(3, 3);
  for (const CDPoint& end : {m_points.front(), m_points.back()}) {
    const CDRect handle(end.x - size.cx / 2, end.y - size.cy / 2, end.x + size.cx / 2, end.y + size.cy / 2);
    if (handle.PtInRect(point)) return ehtAuxLine;
  }
  return ehtNone;
}

int CZTAuxLine::hitSegment(const CDPoint& point, double tolerance, bool& middle) const {
  const int n = static_cast<int>(m_points.size());
  bool previousVertical = false;
  for (int i = 0; i + 1 < n; ++i) {
    const bool vertical = IsVertical(m_points[i], m_points[i + 1]);
    if (InGrown(m_points[i], m_points[i + 1], tolerance, point)) {
      middle = i > 0 && vertical != previousVertical && i + 1 != n - 1;
      return i;
    }
    previousVertical = vertical;
  }
  return -1;
}

CElHitTestInfo* CZTAuxLine::CreateElHitTestInfo(const CDPoint& point, EHitTestType, CViewInfo* vi) {
  auto* info = new CAuxLineHitTestInfo;
  bool middle = false;
  int segment = hitSegment(point, hitTolerance(vi), middle);
  // On an end handle the line is taken by its end, not moved sideways.
  if (middle && PtInSelector(point, vi) != ehtNone) {
    middle = false;
    segment = segment < 2 ? 0 : static_cast<int>(m_points.size()) - 1;
  }
  info->SetValues(segment, middle ? 1 : 0);
  return info;
}

// Dragging


bool CZTAuxLine::IsMiddleSide(int i) const {
  if (i != 2 || m_points.size() < 3) return false;
  const CDPoint &p0 = m_points[0], &p1 = m_points[1], &p2 = m_points[2];
  return !IsSamePoint(p0, p1) && !IsSamePoint(p1, p2) && IsVertical(p0, p1) != IsVertical(p1, p2);
}

bool CZTAuxLine::GetDragInfo(int i, double& min, double& max, bool& horizontal, CDPoint& a, CDPoint& b) const {
  const int n = static_cast<int>(m_points.size());
  if (i < 1 || i >= n - 1) return false;
  a = m_points[i];
  b = m_points[i + 1];
  min = -1e38;
  max = 1e38;
  horizontal = !IsVertical(a, b);
  const int side = i == 3 ? 1 : 0;
  const CZTBox* box = m_pBoxes[side];
  const EBoxEdge edge = m_edges[side];
  if (IsMiddleSide(i) || !box || edge == ebeNone) return true;
  CDPoint p;
  box->GetAuxLinePoint(edge, p);
  switch (edge) {
    case ebeBottom: min = p.y; break;
    case ebeRight: min = p.x; break;
    case ebeTop: max = p.y; break;
    case ebeLeft: max = p.x; break;
    default: break;
  }
  return true;
}

// Navigation

namespace {

std::vector<CZTAuxLine*> LinesOf(IElementChart* chart) {
  std::vector<CZTAuxLine*> lines;
  for (CZTAuxLine* line : chart->GetAuxLineList())
    if (line) lines.push_back(line);
  return lines;
}

}  // namespace

CZTElement* CZTAuxLine::GetNextObject() {
  if (!GetZTChart()) return nullptr;
  const std::vector<CZTAuxLine*> lines = LinesOf(GetZTChart());
  if (lines.empty()) return nullptr;
  const auto at = std::find(lines.begin(), lines.end(), this);
  return at == lines.end() || std::next(at) == lines.end() ? lines.front() : *std::next(at);
}

CZTElement* CZTAuxLine::GetPrevObject() {
  if (!GetZTChart()) return nullptr;
  const std::vector<CZTAuxLine*> lines = LinesOf(GetZTChart());
  if (lines.empty()) return nullptr;
  const auto at = std::find(lines.begin(), lines.end(), this);
  return at == lines.end() || at == lines.begin() ? lines.back() : *std::prev(at);
}

// The route of an auxiliary line: its boxes and edges, a route rebuilt from the offsets the user
// dragged it to, or the cheapest route over the chart's routing grid, whose prices are those of
// the box edges and connector pieces a route crosses.
#include <algorithm>
#include <array>
#include <cmath>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "vlx/XChart.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "layout/ChartGrid.h"
#include "vlx/XChPosition.h"

namespace {

constexpr double kDrawMargin = 0.5;

using GridPoint = CChartGrid::CDPoint;

GridPoint ToGrid(const CDPoint& p) { return {p.x, p.y}; }

int LinePrice(const CChartGrid* grid, const CDPoint& a, const CDPoint& b) {
  return grid ? grid->GetLinePrice(ToGrid(a), ToGrid(b)) : 0;
}

// Both stubs leave their box straight out of the edge; the centre has no outside.
CDPoint MovedOut(CDPoint p, EBoxEdge edge, double by) {
  switch (edge) {
    case ebeLeft: p.x -= by; break;
    case ebeTop: p.y -= by; break;
    case ebeRight: p.x += by; break;
    case ebeBottom: p.y += by; break;
    default: break;
  }
  return p;
}

bool StrictlyBetween(double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); }

// The side of the rectangle through which the route, walked from its start or its end, leaves
// it; none when it starts outside or never leaves.
EBoxEdge LeavingSide(const CDRect& r, std::vector<CDPoint> route, bool fromEnd) {
  if (fromEnd) std::reverse(route.begin(), route.end());
  size_t inside = 0;
  while (inside < route.size() && r.PtInRect(route[inside])) ++inside;
  if (inside < 1 || inside > 5 || inside >= route.size()) return ebeNone;
  const CDPoint& in = route[inside - 1];
  const CDPoint& out = route[inside];
  const bool vertical = std::fabs(out.y - in.y) > std::fabs(out.x - in.x);
  struct Side {
    EBoxEdge edge;
    bool horizontal;
    double at, from, to;
  } const sides[] = {{ebeTop, true, r.top, r.left, r.right},
                     {ebeRight, false, r.right, r.top, r.bottom},
                     {ebeBottom, true, r.bottom, r.left, r.right},
                     {ebeLeft, false, r.left, r.top, r.bottom}};
  for (const Side& side : sides) {
    if (side.horizontal != vertical) continue;
    const bool crosses = vertical ? StrictlyBetween(side.at, in.y, out.y) && StrictlyBetween(in.x, side.from, side.to)
                                  : StrictlyBetween(side.at, in.x, out.x) && StrictlyBetween(in.y, side.from, side.to);
    if (crosses) return side.edge;
  }
  return ebeNone;
}

CDRect BoundsOf(const std::vector<CDPoint>& points) {
  CDRect r(points.front().x, points.front().y, points.front().x, points.front().y);
  for (const CDPoint& p : points) r.UnionRect(r, CDRect(p.x, p.y, p.x, p.y));
  return r;
}

// The record's box in the sub-chart's chart; an anchor may also name the box itself.
XPtr<XChPosition> PositionOf(vlx::XObj* anchor, IElementChart& chart) {
  if (auto* position = dynamic_cast<XChPosition*>(anchor)) return XPtr<XChPosition>(position);
  XPtr<XChPosition> box;
  auto* record = dynamic_cast<XChRecord*>(anchor);
  if (XPtr<XChart> of = chart.GetXChart(); record && of) record->GetBox(of.get(), &box);
  return box;
}

}  // namespace

// Laying out

void CZTAuxLine::findBoxes(const CAuxLineStyle& style) {
  vlx::XObj* const anchors[2] = {style.positionOne.get(), style.positionTwo.get()};
  for (int side = 0; side < 2; ++side) {
    m_pBoxes[side] = nullptr;
    if (!GetZTChart()) continue;
    const XPtr<XChPosition> position = PositionOf(anchors[side], *GetZTChart());
    auto* box = dynamic_cast<CZTBox*>(GetZTChart()->FindBox(position.get(), 7));
    if (box && box->IsVisible()) m_pBoxes[side] = box;
  }
}

void CZTAuxLine::Layout() {
  if (!m_pLine) return;
  CAuxLineStyle style;
  m_pLine->GetAuxLineStyle(style);
  m_rect = CDRect();
  findBoxes(style);
  std::vector<CDPoint> route;
  if (m_pBoxes[0] && m_pBoxes[1]) {
    m_edges[0] = style.edgeOne;
    m_edges[1] = style.edgeTwo;
    if (!BuildByOffset(m_pBoxes[0], m_edges[0], m_pBoxes[1], m_edges[1], &route, style.displacement))
      routeFromEdges(route);
  }
  m_points = std::move(route);
  if (m_points.empty()) return;
  m_rect = BoundsOf(m_points);
  cutSpikes();
  m_rect.InflateRect(kDrawMargin, kDrawMargin);
}

void CZTAuxLine::routeFromEdges(std::vector<CDPoint>& route) {
  // Each round that goes on replaces a centre edge by a side, so it ends after three at most.
  for (;;) {
    route.clear();
    GetAuxLinePoints(m_pBoxes[0], m_edges[0], m_pBoxes[1], m_edges[1], &route, GetZTChart());
    if ((m_edges[0] != ebeCentre && m_edges[1] != ebeCentre) || route.size() < 6) return;
    bool changed = false;
    for (int side = 0; side < 2; ++side) {
      if (m_edges[side] != ebeCentre) continue;
      const EBoxEdge leaving = LeavingSide(m_pBoxes[side]->GetRect(false), route, side == 1);
      if (leaving == ebeNone) continue;
      m_edges[side] = leaving;
      changed = true;
    }
    if (!changed) return;
  }
}

// A stub that overshoots the bend after it is cut back to the bend.
void CZTAuxLine::cutSpikes() {
  if (m_points.size() != 6) return;
  for (const auto [a, b, c] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{5, 4, 3}}) {
    const CDPoint &from = m_points[a], &bend = m_points[c];
    CDPoint& stub = m_points[b];
    const bool vertical = IsLineVertical(ToGrid(from), ToGrid(stub));
    if (vertical != IsLineVertical(ToGrid(from), ToGrid(bend))) continue;
    double& v = vertical ? stub.y : stub.x;
    const double ends[2] = {vertical ? from.y : from.x, vertical ? bend.y : bend.x};
    v = std::clamp(v, std::min(ends[0], ends[1]), std::max(ends[0], ends[1]));
  }
}

int CZTAuxLine::GetSrchDirection() {
  if (!m_pLine) return 0;
  CAuxLineStyle style(CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_POSITION_TWO);
  m_pLine->GetAuxLineStyle(style);
  findBoxes(style);
  if (!m_pBoxes[0] || !m_pBoxes[1]) return 0;
  CDPoint p1, p2;
  m_pBoxes[0]->GetAuxLinePoint(m_edges[0], p1);
  m_pBoxes[1]->GetAuxLinePoint(m_edges[1], p2);
  return GetSrchDirection(m_edges[0], m_edges[1], p1, p2);
}

// Routes

int CZTAuxLine::GetSrchDirection(EBoxEdge e1, EBoxEdge e2, const CDPoint& p1, const CDPoint& p2) {
  const auto upright = [](EBoxEdge e) { return e == ebeTop || e == ebeBottom; };
  if (!upright(e1) && !upright(e2)) return kSearchY | (p2.y <= p1.y ? kEndNotGreater : kEndGreater);
  return kSearchX | (p2.x <= p1.x ? kEndNotGreater : kEndGreater);
}

int CZTAuxLine::GetAuxLinePoints(CZTBox* box1, EBoxEdge e1, CZTBox* box2, EBoxEdge e2, std::vector<CDPoint>* list,
                                 IElementChart* chart) {
  if (!box1 || !box2 || !list || !chart) return -1;
  CDRect both;
  both.UnionRect(box1->GetRect(false), box2->GetRect(false));
  CDPoint p1, p2;
  box1->GetAuxLinePoint(e1, p1);
  box2->GetAuxLinePoint(e2, p2);
  const CDPoint a = MovedOut(p1, e1, GetDefStartOffset());
  const CDPoint b = MovedOut(p2, e2, GetDefStartOffset());
  const int dir = GetSrchDirection(e1, e2, p1, p2);
  const CChartGrid* grid = chart->GetChartGrid();
  CDPoint mid = a;
  int best = CalculateBestBend(a, b, dir, grid, mid, &both);
  if (grid) {
    GridPoint centred = ToGrid(mid);
    grid->SetMidlePoint(&centred, dir);
    mid = CDPoint(centred.x, centred.y);
  }
  const bool verticalLeg = dir & kSearchX;
  const auto bendsAt = [&](const CDPoint& m, CDPoint& first, CDPoint& second) {
    first = verticalLeg ? CDPoint(m.x, a.y) : CDPoint(a.x, m.y);
    second = verticalLeg ? CDPoint(m.x, b.y) : CDPoint(b.x, m.y);
  };
  CDPoint bend1, bend2;
  bendsAt(mid, bend1, bend2);
  // The two L-shaped routes win a tie, the second before the first.
  for (const CDPoint& corner : {CDPoint(a.x, b.y), CDPoint(b.x, a.y)}) {
    const int price = LinePrice(grid, a, corner) + LinePrice(grid, corner, b);
    if (best != -1 && price > best) continue;
    bendsAt(corner, bend1, bend2);
    best = price;
  }
  list->insert(list->end(), {p1, a, bend1, bend2, b, p2});
  return 5;
}

int CZTAuxLine::CalculateBestBend(const CDPoint& a, const CDPoint& b, int dir, const CChartGrid* grid, CDPoint& mid,
                                  const CDRect* limit) {
  if (!grid || !grid->WasInit()) return -1;
  const bool x = dir & kSearchX;
  const bool ascending = dir & kEndNotGreater;
  double start = x ? b.x : b.y, end = x ? a.x : a.y;
  if (limit) {
    // Wide enough to pass around both boxes.
    const double low = (x ? limit->left : limit->top) - GetDefStartOffset();
    const double high = (x ? limit->right : limit->bottom) + GetDefStartOffset();
    start = ascending ? std::min(start, low) : std::max(start, high);
    end = ascending ? std::max(end, high) : std::min(end, low);
  }
  GridPoint candidate = x ? GridPoint{start, a.y} : GridPoint{a.x, start};
  GridPoint partner = x ? GridPoint{start, b.y} : GridPoint{b.x, start};
  const auto searched = [x](const GridPoint& p) { return x ? p.x : p.y; };
  // The legs to the stub ends are priced once and then kept up by the edges passed.
  int firstLeg = grid->GetLinePrice(candidate, ToGrid(a));
  int lastLeg = limit ? -grid->GetLinePrice(partner, ToGrid(b)) : 0;
  int best = -1;
  double bestStep = 0.0, previous = start;
  GridPoint found = candidate;
  while (ascending ? searched(candidate) <= end : end <= searched(candidate)) {
    const int price = grid->GetLinePrice(candidate, partner) + std::abs(firstLeg) + std::abs(lastLeg);
    const double step = std::fabs(searched(candidate) - previous);
    if (best == -1 || price < best || (price == best && step > bestStep)) {
      best = price;
      bestStep = step;
      found = candidate;
    }
    previous = searched(candidate);
    GridPoint next;
    int passed = 0;
    // The grid's lines lie ever further on, so the walk ends.
    if (!grid->GetNextPointData(candidate, dir, &next, &passed)) break;
    candidate = next;
    if (firstLeg != 0) firstLeg -= passed;
    if (grid->GetNextPointData(partner, dir, &next, &passed)) {
      partner = next;
      lastLeg += passed;
    }
  }
  if (best != -1) mid = CDPoint(found.x, found.y);
  return best;
}

bool CZTAuxLine::BuildByOffset(CZTBox* box1, EBoxEdge e1, CZTBox* box2, EBoxEdge e2, std::vector<CDPoint>* list,
                               const XVariant& offsets) {
  const double* o = offsets.GetArray();
  if (!box1 || !box2 || !list || !o || offsets.GetLength() != 3) return false;
  if (o[0] == 0 && o[1] == 0 && o[2] == 0) return false;
  CDPoint p1, p2;
  box1->GetAuxLinePoint(e1, p1);
  box2->GetAuxLinePoint(e2, p2);
  const CDPoint a = MovedOut(p1, e1, std::fabs(o[0]));
  const CDPoint b = MovedOut(p2, e2, std::fabs(o[2]));
  const bool horizontalLeg = GetSrchDirection(e1, e2, p1, p2) & kSearchY;
  const CDPoint bend1 = horizontalLeg ? CDPoint(a.x, a.y - o[1]) : CDPoint(a.x - o[1], a.y);
  const CDPoint bend2 = horizontalLeg ? CDPoint(b.x, a.y - o[1]) : CDPoint(a.x - o[1], b.y);
  list->insert(list->end(), {p1, a, bend1, bend2, b, p2});
  return true;
}

// Directions and areas

bool CZTAuxLine::IsSameDirection(const CDPoint& a, const CPoint& d, const CDPoint& c) {
  return (c.x - a.x) * d.x + (c.y - a.y) * d.y >= 0;
}

bool CZTAuxLine::IsSameDirection(const CDPoint& a, const CPoint& d, const CDRect& r) {
  return IsSameDirection(a, d, r.TopLeft()) && IsSameDirection(a, d, r.BottomRight());
}

int CZTAuxLine::GetArea(const CDPoint& p1, const CPoint& d1, EBoxEdge e, const CDPoint& p2, const CPoint& d2,
                        const CDRect& r) {
  if (IsSameDirection(p1, d1, p2) && IsSameDirection(p2, d2, p1)) return 1;
  switch (e) {
    case ebeLeft: return r.top <= p2.y ? 2 : p1.y <= p2.y ? 3 : r.bottom <= p2.y ? 4 : 5;
    case ebeTop: return r.right <= p2.x ? 2 : p1.x <= p2.x ? 3 : r.left <= p2.x ? 4 : 5;
    case ebeRight: return r.top <= p2.y ? 5 : p1.y <= p2.y ? 4 : r.bottom > p2.y ? 2 : 3;
    case ebeBottom:
    case ebeCentre: return r.right <= p2.x ? 5 : p1.x <= p2.x ? 4 : r.left > p2.x ? 2 : 3;
    default: return 0;
  }
}

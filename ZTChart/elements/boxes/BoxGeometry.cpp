// Where a box and its parts lie: rectangles, symbols and the attachment points of auxiliary lines.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"

namespace {

constexpr double kTiny = 1e-6;
// The room kept between a box and the drill label on its drill side.
constexpr double kDrillLabelOffset = 1.0 / 18;
// How far an auxiliary line leaves a box before it turns.
constexpr double kAuxLineStep = 0.1;

bool isArrowDrillStyle(int arrowStyle) { return arrowStyle == 3 || arrowStyle == 4; }

}  // namespace

double CZTBox::aboveHeight() const { return 0.0; }
double CZTBox::belowHeight() const { return 0.0; }

CDRect CZTBox::GetRect(bool logical) const {
  CDRect rect(GetPosition(), m_adjustedSize);
  if (logical && GetZTChart()) GetZTChart()->ABStoLP(rect);
  return rect;
}

CDRect CZTBox::GetBorderRect(bool logical) const {
  CDRect rect = GetRect(logical);
  double above = aboveHeight();
  double below = belowHeight();
  if (above <= kTiny && below <= kTiny) return rect;
  if (logical && GetZTChart()) GetZTChart()->ABStoLP(above, below);
  if (above > kTiny) rect.top += above;
  if (below > kTiny) rect.bottom -= below;
  return rect;
}

CDPoint CZTBox::GetLogPosition() const {
  CDPoint point = GetPosition();
  if (GetZTChart()) GetZTChart()->ABStoLP(point);
  return point;
}

CDSize CZTBox::GetLogSize() const {
  CDSize size = m_adjustedSize;
  if (GetZTChart()) GetZTChart()->ABStoLP(size);
  return size;
}

CDSize CZTBox::GetMinSize(bool resolved) const {
  CPosLayout layout(CPosLayout::M_MIN_SIZE);
  XChPosition* position = GetXPosition();
  if (!position || !position->GetPosLayout(layout, resolved)) return {};
  const DWORD flags = GetLayoutFlags();
  return {(flags & kAutoWidthCleared) ? 0.0 : layout.minSize.first, (flags & kAutoHeightCleared) ? 0.0 : layout.minSize.second};
}

bool CZTBox::IsHorizontalBeforeAfter() const {
  const int style = GetGroupStyle();
  if (style >= 6 && style <= 19) return false;
  // Style 21 and its seven variants in the bits above 0x1F set their boxes one below the other.
  return !(style >= 21 && style <= 245 && (style - 21) % 32 == 0);
}

bool CZTBox::HasSymbol(SymbolType type) const {
  switch (type) {
    case estExpandCollapse: return HasChilds();
    case estDotReport: return IsDotReport() && m_dottedLineAreaSize.cy < kTiny;
    case estDrillArrow:
      return (m_bDownDrill || m_bUpDrill) && GetZTChart() && isArrowDrillStyle(GetZTChart()->GetChartArrowStyle());
  }
  return false;
}

CSize CZTBox::GetSymbolSize(CViewInfo* info, SymbolType type) {
  const double zoom = info ? info->GetViewZoom() : 1.0;
  auto side = [zoom](double pixels) {
    const LONG rounded = static_cast<LONG>(pixels * zoom + 0.5);
    return rounded % 2 == 0 ? rounded + 1 : rounded;
  };
  return {side(type == estDotReport ? 13 : 9), side(9)};
}

CDSize CZTBox::GetSymbolRectSize(SymbolType type) {
  const CSize pixels = GetSymbolSize(nullptr, type);
  const CSize dpi = CZTChart::GetDCResolution();
  return {double(pixels.cx) / dpi.cx, double(pixels.cy) / dpi.cy};
}

bool CZTBox::IsSymbolRectVisible(CViewInfo* info, SymbolType type) const {
  CZTChart* chart = GetZTChart();
  if (!chart || !chart->IsShowSymbols() || !chart->IsEnableShowSymbols()) return false;
  const bool applies = type == estExpandCollapse ? HasChilds()
                       : type == estDotReport    ? IsDotReport()
                       : type == estDrillArrow   ? HasSymbol(estDrillArrow)
                                                 : false;
  // Below half size a symbol would only clutter the box.
  return applies && (info ? info->GetViewZoom() : 1.0) >= 0.5;
}

bool CZTBox::IsControlString(bool withArea) const {
  if (HasChilds()) return true;
  if (IsDotReport() && (!withArea || std::fabs(m_dottedLineAreaSize.cy) < kTiny)) return true;
  return HasSymbol(estDrillArrow);
}

double CZTBox::GetControlStringSize(bool symbolOnly) const {
  static double symbolHeight = 0.0;
  if (symbolHeight < kTiny) symbolHeight = GetSymbolRectSize(estExpandCollapse).cy;
  if (symbolOnly) return symbolHeight;
  const bool symbols = HasChilds() || HasSymbol(estDotReport) || HasSymbol(estDrillArrow);
  return (symbols ? symbolHeight : 0.0) + m_dottedLineAreaSize.cy;
}

double CZTBox::GetDrillLabelOffset(EMapOrient orientation) const {
  const bool nothingBelow = belowHeight() < kTiny;
  switch (orientation) {
    case emoTopToBottom: return m_bDownDrill && nothingBelow ? kDrillLabelOffset : 0.0;
    case emoLeftToRight: return m_bDownDrill ? kDrillLabelOffset : 0.0;
    case emoRightToLeft: return m_bUpDrill ? kDrillLabelOffset : 0.0;
    case emoBottomToTop: return m_bUpDrill && nothingBelow ? kDrillLabelOffset : 0.0;
  }
  return 0.0;
}

EBoxEdge CZTBox::GetEdge(const CDPoint& p) const {
  const CDRect r = GetRect(false);
  const CDPoint c = r.CenterPoint();
  const double vertical = std::min(p.y - r.top, r.bottom - p.y);
  const double horizontal = std::min(p.x - r.left, r.right - p.x);
  const double fromCentre = std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y));
  if (fromCentre < vertical && fromCentre < horizontal) return ebeCentre;
  if (vertical <= horizontal) return r.bottom - p.y <= p.y - r.top ? ebeBottom : ebeTop;
  return r.right - p.x <= p.x - r.left ? ebeRight : ebeLeft;
}

namespace {

// The attachment point of an edge on the rectangle; false for no edge.
bool edgePoint(const CDRect& r, long edge, CDPoint& p) {
  const CDPoint c = r.CenterPoint();
  switch (edge) {
    case ebeLeft: p = {r.left, c.y}; return true;
    case ebeTop: p = {c.x, r.top}; return true;
    case ebeRight: p = {r.right, c.y}; return true;
    case ebeBottom: p = {c.x, r.bottom}; return true;
    case ebeCentre: p = c; return true;
  }
  return false;
}

}  // namespace

void CZTBox::GetAuxLinePoint(EBoxEdge edge, CDPoint& point) const { edgePoint(GetRect(false), edge, point); }

CDPoint CZTBox::GetAuxPoint(long edge, bool logical) const {
  const CDRect r = GetRect(logical);
  CDPoint point;
  if (!edgePoint(r, edge, point)) edgePoint(r, ebeLeft, point);
  return point;
}

int CZTBox::GetAuxLinePoints(EBoxEdge edge, const CDPoint& target, CDPoint* points) const {
  const CDRect r = GetRect(false);
  const CDPoint c = r.CenterPoint();
  CDPoint start;
  GetAuxLinePoint(edge, start);
  CPoint direction(0, 0);
  CZTAuxLine::GetDirectionPoint(edge, direction);
  const CDPoint out(start.x + kAuxLineStep * direction.x, start.y + kAuxLineStep * direction.y);
  points[0] = start;
  points[1] = out;
  if (edge == ebeLeft || edge == ebeRight) {
    if (target.y > r.top && target.y < r.bottom && (target.x - start.x) * direction.x < 0) {
      const double y = target.y <= c.y ? r.top - kAuxLineStep : r.bottom + kAuxLineStep;
      points[2] = {out.x, y};
      points[3] = {target.x, y};
      points[4] = target;
      return 5;
    }
    points[2] = {out.x, target.y};
  } else {
    if (target.x > r.left && target.x < r.right && (target.y - start.y) * direction.y < 0) {
      const double x = target.x <= c.x ? r.left - kAuxLineStep : r.right + kAuxLineStep;
      points[2] = {x, out.y};
      points[3] = {x, target.y};
      points[4] = target;
      return 5;
    }
    points[2] = {target.x, out.y};
  }
  points[3] = target;
  return 4;
}

// Where a box and its parts lie: rectangles, symbols and the attachment points of auxiliary lines.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "elements/boxes/BoxMarks.h"
#include "elements/chart/DeviceGeometry.h"
#include "elements/content/CItemLooks.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/CDC.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"

namespace {

constexpr double kTiny = 1e-6;
// The room kept between a box and the drill label on its drill side.
constexpr double kDrillLabelOffset = 1.0 / 18;
// How far an auxiliary line leaves a box before it turns.
constexpr double kAuxLineStep = 0.1;
// No margin is thinner than a point, so text never touches the outline.
constexpr double kMinMargin = 1.0 / 72;

bool readMargins(vlxl6::ILSBoxLayout* layout, CDRect& margins) {
  constexpr LONG kMargins = CL6BoxLayoutStyle::M_LEFT_MARGIN | CL6BoxLayoutStyle::M_TOP_MARGIN |
                            CL6BoxLayoutStyle::M_RIGHT_MARGIN | CL6BoxLayoutStyle::M_BOTTOM_MARGIN;
  const CL6BoxLayoutStyle* style = layout ? CItemLooks::LayoutStyle(layout, kMargins) : nullptr;
  if (!style) return false;
  margins = CDRect(style->margins.left, style->margins.top, style->margins.right, style->margins.bottom);
  return true;
}

bool isArrowDrillStyle(int arrowStyle) { return arrowStyle == 3 || arrowStyle == 4; }

}  // namespace

double CZTBox::aboveHeight() const { return GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetAboveHeight() : 0.0; }
double CZTBox::belowHeight() const { return GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetBelowHeight() : 0.0; }

double CZTBox::GetBelowExtraDisplacement(bool second) const {
  return GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetBelowExtraDisplacement(second) : 0.0;
}

double CZTBox::GetAboveExtraDisplacement(bool second) const {
  return GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetAboveExtraDisplacement(second) : 0.0;
}

CDRect CZTBox::GetMargins() const {
  if (!m_bMarginsComputed) computeMargins(GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetLSBoxLayout() : nullptr);
  return GetDefMargins();
}

void CZTBox::computeMargins(vlxl6::ILSBoxLayout* behind, bool ownLayout) const {
  CDRect margins = GetDefMargins();
  if (!ownLayout) readMargins(behind, margins);
  // The position's own layout answers with what the layouts keep of it.
  if (!positionLayoutMargins()) m_margins = margins;
  m_bMarginsApart = false;
  m_bMarginsComputed = true;
}

vlxl6::ILSBoxLayout* CZTBox::GetPositionLayout() const {
  if (!isKept(CBoxInput::kLayout)) {
    m_boxInput.layout = nullptr;
    CL6PosStyle style(IsMultiRecord() ? CL6PosStyle::M_LAYOUT2 : CL6PosStyle::M_LAYOUT);
    XChPosition* position = GetXPosition();
    if (position && position->GetL6PosStyle(style, GetZTChart() != nullptr)) {
      vlx::XObj* named = IsMultiRecord() ? style.layout2.get() : style.layout.get();
      if (named) m_boxInput.layout = vlx::XCast<vlxl6::ILSBoxLayout>(named->QueryLayoutItem());
    }
    keep(CBoxInput::kLayout);
  }
  return m_boxInput.layout.get();
}

bool CZTBox::positionLayoutMargins() const {
  if (!isKept(CBoxInput::kMargins)) {
    CDRect margins;
    m_bHasMargins = readMargins(GetPositionLayout(), margins);
    if (m_bHasMargins) m_margins = margins;
    keep(CBoxInput::kMargins);
  }
  return m_bHasMargins;
}

double CZTBox::GetMargin(int side) const {
  const CDRect margins = GetMargins();
  switch (side) {
    case 0: return margins.left;
    case 1: return margins.top;
    case 2: return margins.right;
    case 3: return margins.bottom;
  }
  return 0.0;
}

void CZTBox::CorrectMargin(int side, double value) {
  GetMargins();
  if (side < 0 || side >= 4) return;
  CDRect margins = GetDefMargins();
  double* sides[] = {&margins.left, &margins.top, &margins.right, &margins.bottom};
  if (!(*sides[side] < value)) return;
  *sides[side] = value;
  // The position's margins stay kept as they were read.
  if (m_bHasMargins) {
    extras().widenedMargins = margins;
    m_bMarginsApart = true;
  } else {
    m_margins = margins;
  }
}

namespace {

// The margins as a text area keeps them: the bottom one without the control string, none under
// a point.
CDRect effectiveMargins(const CDRect& margins, double controlString) {
  return {std::max(margins.left, kMinMargin), std::max(margins.top, kMinMargin), std::max(margins.right, kMinMargin),
          std::max(margins.bottom - controlString, kMinMargin)};
}

// The text area of the box in the outer rectangle: inside the shape and the margins.
CDRect textArea(const CZTBox& box, const CDRect& outer, const CDRect& margins, double controlString) {
  const CDRect inner = CZTShape::GetInnerRect(box.GetShapeStyle(), outer);
  const CDRect m = effectiveMargins(margins, controlString);
  return {inner.left + m.left, inner.top + m.top, inner.right - m.right, inner.bottom - m.bottom};
}

}  // namespace

CDRect CZTBox::GetInnerRect(const CDRect* rect) const {
  return innerRect(rect ? *rect : GetBorderRect(false), GetControlStringSize(false));
}

CDRect CZTBox::innerRect(const CDRect& outer, double controlString) const {
  return textArea(*this, outer, GetMargins(), controlString);
}

CDRect CZTBox::GetCommentRect(CViewInfo* /*info*/) const {
  // The side is the single-precision 0.1 the mark was always drawn with.
  const double side = 0.1f;
  const CDRect inner = CZTShape::GetInnerRect(GetShapeStyle(), GetBorderRect(false));
  return {inner.right - side, inner.top, inner.right, inner.top + side};
}

CDRect CZTBox::GetFirstSubBoxRect() const {
  CZTSubBox* subBox = GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetSubBox() : nullptr;
  return subBox ? subBox->GetOwnerRect() : CDRect();
}

CDRect CZTBox::GetHighlightRect() const {
  return IsMultiRecord() && !IsMRBInnerBox() && IsSubboxMode() ? GetFirstSubBoxRect() : GetRect(false);
}

bool CZTBox::IsSmallBox(CDC* dc, CViewInfo* info) const {
  if (dc->IsPrinting() || (info && info->IsDCMetafile())) return false;
  const CDSize logical = GetLogSize();
  SIZE size{RoundCoordinate(logical.cx), RoundCoordinate(logical.cy)};
  dc->LPtoDP(&size);
  return size.cx < 6 && size.cy < 6;
}

CDRect CZTBox::GetDefInnerRect() const {
  return textArea(*this, GetBorderRect(false), GetDefMargins(), GetControlStringSize(false));
}

void CZTBox::GetBoxAndTextPosition(CDPoint& box, CDSize& boxSize, CDPoint& text, CDSize& textSize) const {
  box = GetPosition();
  boxSize = m_adjustedSize;
  const CDRect inner = GetDefInnerRect();
  text = inner.TopLeft();
  textSize = inner.Size();
}

CDPoint CZTBox::outerFieldPosition(bool top) const {
  CDRect found = GetBorderRect(false);
  bool any = false;
  if (GetBoxLayoutInfo()) {
    CDPoint box, text;
    CDSize boxSize, textSize;
    GetBoxAndTextPosition(box, boxSize, text, textSize);
    for (const auto& element : GetBoxLayoutInfo()->GetElements()) {
      const auto* field = dynamic_cast<const CZTField*>(element.get());
      if (!field || field->IsAboveOrBelow()) continue;
      const CDPoint cell = GetBoxLayoutInfo()->GetCellOrigin(field, box, text, boxSize);
      const CDRect rect(CDPoint(cell.x + field->GetOrigin().x, cell.y + field->GetOrigin().y), field->GetSize());
      const double middle = rect.CenterPoint().y, best = found.CenterPoint().y;
      if (!any || (top ? middle < best : middle > best)) found = rect;
      any = true;
    }
  }
  return {found.left, found.CenterPoint().y};
}

CDPoint CZTBox::GetTopFieldPosition() const { return outerFieldPosition(true); }
CDPoint CZTBox::GetBottomFieldPosition() const { return outerFieldPosition(false); }

CDRect CZTBox::GetOuterRect(const CDRect& inner) const { return outerRect(inner, GetControlStringSize(false)); }

CDRect CZTBox::outerRect(const CDRect& inner, double controlString) const {
  const CDRect m = effectiveMargins(GetMargins(), controlString);
  return CZTShape::GetOuterRect(GetShapeStyle(),
                                CDRect(inner.left - m.left, inner.top - m.top, inner.right + m.right, inner.bottom + m.bottom));
}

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

CDRect CZTBox::GetDrawRect() const {
  CDRect rect(GetPosition(), m_adjustedSize);
  CZTBoxStyle(this, false).GetSizeWithShadow(rect);
  if (!m_bDownDrill && !m_bUpDrill) return rect;
  IElementChart* chart = GetZTChart();
  const CDSize drill = chart ? chart->GetDrillSize() : CDSize();
  int orientation = emoTopToBottom;
  if (chart) chart->MapOrientation(orientation);
  // Drilling down leads on in the chart's direction, drilling up back against it.
  const double across = std::max(drill.cy, GetDrillLabelHeight());
  const double along = std::max(drill.cx, GetDrillLabelHeight());
  const bool reversed = orientation == emoBottomToTop || orientation == emoRightToLeft;
  const bool after = reversed ? m_bUpDrill : m_bDownDrill;
  const bool before = reversed ? m_bDownDrill : m_bUpDrill;
  if (orientation == emoLeftToRight || orientation == emoRightToLeft) {
    if (after) rect.right += along;
    if (before) rect.left -= along;
  } else {
    if (after) rect.bottom += across;
    if (before) rect.top -= across;
  }
  return rect;
}

CString CZTBox::GetName() const {
  XChPosition* position = GetXPosition();
  return position && GetPositionKind() != kCoBox ? GetObjectName(position) : CString();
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

const CBoxStyle& CZTBox::GetShapeStyle() const {
  // The shapes read only the shape and the border of the style the looks keep.
  return GetPositionBoxStyle();
}

CDSize CZTBox::GetMinSize(bool resolved) const {
  XChPosition* position = GetXPosition();
  if (!position) return {};
  // The chart's own reading is kept through the layouts.
  if (resolved != (GetZTChart() != nullptr)) {
    CPosLayout layout(CPosLayout::M_MIN_SIZE);
    m_bHasMinSize = position->GetPosLayout(layout, resolved);
    m_boxInput.minSize = layout.minSize;
  } else if (!isKept(CBoxInput::kMinSize)) {
    readPosLayoutInput();
  }
  if (!m_bHasMinSize) return {};
  const DWORD flags = GetLayoutFlags();
  return {(flags & kAutoWidthCleared) ? 0.0 : m_boxInput.minSize.first, (flags & kAutoHeightCleared) ? 0.0 : m_boxInput.minSize.second};
}

void CZTBox::readPosLayoutInput() const {
  // No rule changes the displacement: the chart's resolved reading gives it as EmployeeSpace's does.
  CPosLayout layout(CPosLayout::M_MIN_SIZE | CPosLayout::M_BOX_DISPLACEMENT);
  m_bHasMinSize = GetXPosition()->GetPosLayout(layout, GetZTChart() != nullptr);
  m_boxInput.minSize = layout.minSize;
  keep(isUndisplaced(layout.boxDisplacement) ? CBoxInput::kMinSize | CLayoutInput::kUndisplacedBox : CBoxInput::kMinSize);
}

std::pair<double, double> CZTBox::boxDisplacement() const {
  if (GetXPosition() && !isKept(CBoxInput::kMinSize)) readPosLayoutInput();
  return isKept(CLayoutInput::kUndisplacedBox) ? std::pair<double, double>() : CZTGroupBox::boxDisplacement();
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
    case estDotReport: return IsDotReport() && GetDottedLineAreaSize().cy < kTiny;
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
  const CSize dpi = CChartDrawing::GetDCResolution();
  return {double(pixels.cx) / dpi.cx, double(pixels.cy) / dpi.cy};
}

bool CZTBox::IsSymbolRectVisible(CViewInfo* info, SymbolType type) const {
  IElementChart* chart = GetZTChart();
  if (!chart || !boxmarks::SymbolsShown(*chart, info)) return false;
  const bool applies = type == estExpandCollapse ? HasChilds()
                       : type == estDotReport    ? IsDotReport()
                       : type == estDrillArrow   ? HasSymbol(estDrillArrow)
                                                 : false;
  if (!applies) return false;
  if ((info ? info->GetViewZoom() : 1.0) >= 0.5) return true;
  // Below half size a symbol would clutter all but a box the view still shows large.
  IElementView* view = info->GetView();
  if (!view) return false;
  CDSize pixels = m_adjustedSize;
  view->ABStoDP(pixels);
  return pixels.cx >= 20 && pixels.cy >= 20;
}

CDPoint CZTBox::GetSymbolPoint(bool logical, SymbolType type) const {
  IElementChart* chart = GetZTChart();
  const bool convert = logical && chart;
  const auto widths = [&](CDSize size) {
    if (convert) chart->ABStoLP(size);
    return size;
  };
  const CZTBoxStyle style(this, false);
  const double single = widths(CDSize(chart ? chart->GetSingleLineWidth() : 0.0, 0.0)).cx;
  const double line = widths(CDSize(style.GetBorderWidth(), 0.0)).cx + single;
  const CDSize symbol = widths(GetSymbolRectSize(type));
  const CDRect border = GetBorderRect(logical);
  const CDPoint offset = CZTShape::GetSymbolPointOffset(logical, style.GetBoxShape(), border, line, symbol);
  CDPoint point = border.BottomRight() + offset;
  // Marks share the corner from the right: expand mark, dotted-line mark, drill arrow.
  if (type == estDotReport && HasChilds()) point.x -= 1.3 * widths(GetSymbolRectSize(estExpandCollapse)).cx;
  if (type == estDrillArrow) {
    const int arrow = chart ? chart->GetChartArrowStyle() : 0;
    if (arrow == 3) point.x = border.left - offset.x + single + symbol.cx;
    if (arrow == 4 && HasChilds()) point.x -= 1.3 * symbol.cx;
    if (arrow == 4 && HasSymbol(estDotReport)) point.x -= 1.207 * widths(GetSymbolRectSize(estDotReport)).cx;
  }
  return point;
}

bool CZTBox::IsControlString(bool withArea) const {
  if (HasChilds()) return true;
  if (IsDotReport() && (!withArea || std::fabs(GetDottedLineAreaSize().cy) < kTiny)) return true;
  return HasSymbol(estDrillArrow);
}

double CZTBox::GetControlStringSize(bool symbolOnly) const {
  static double symbolHeight = 0.0;
  if (symbolHeight < kTiny) symbolHeight = GetSymbolRectSize(estExpandCollapse).cy;
  if (symbolOnly) return symbolHeight;
  const bool symbols = HasChilds() || HasSymbol(estDotReport) || HasSymbol(estDrillArrow);
  return (symbols ? symbolHeight : 0.0) + GetDottedLineAreaSize().cy;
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

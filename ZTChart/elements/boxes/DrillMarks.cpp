// Drill marks: the buttons beside a box that lead to the sub-chart below it or back to the one
// above, where they and their labels lie, and the five arrow looks they are drawn in.
#include <algorithm>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "vlx/XChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/chart/CZTPrintElem.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTChart/text/HyperLinks.h"
#include "elements/boxes/BoxMarks.h"
#include "elements/chart/ChartSettings.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"

using namespace boxmarks;
using namespace framedrawing;

namespace {

constexpr LONG kAllTextMembers = 0x3FF;
// The framed button of arrow styles 0 and 1 sits at the far end of the drill rectangle.
constexpr double kButtonDepth = 0.11;
constexpr double kFrame = 0.02;
constexpr double kArrowLength = 0.21;
constexpr double kHalfPoint = 1.0 / 144;

EMapOrient opposite(int direction) {
  switch (direction) {
    case emoTopToBottom: return emoBottomToTop;
    case emoLeftToRight: return emoRightToLeft;
    case emoRightToLeft: return emoLeftToRight;
    default: return emoTopToBottom;
  }
}

int chartDirection(const IElementChart* chart) {
  CChartStyle style(CChartStyle::M_MAP_ORIENTATION);
  return ReadChartStyle(chart, style) ? style.mapOrientation : emoTopToBottom;
}

bool isSymbolStyle(int arrowStyle) { return arrowStyle == 3 || arrowStyle == 4; }

// A drill mark's line colour A and fill colour B.
CMarkColours drillColours(const CZTBox& box, const CChartStyle& style) {
  if (!style.useBoxColors) return {style.arrowFillColor, style.arrowBorderColor};
  const auto* colourBox = dynamic_cast<const CZTBox*>(box.GetFirstRealComanagerBox());
  const CZTBoxStyle look(colourBox ? colourBox : &box, false);
  const COLORREF line = look.GetBorderColor();
  if (look.CBoxStyle::background.style == CBackground::STYLE_SIMPLE) return {look.CBoxStyle::background.color, line};
  if (!isSymbolStyle(style.arrowStyle)) return {CZTBox::InvertColor(line), line};
  const COLORREF fill = CBackground::kWhite;
  return {fill, line == fill ? CZTBox::InvertColor(fill) : line};
}

// A point offset from the anchor along the box edge and away from the box.
Gdiplus::PointF awayFrom(const CDPoint& anchor, int direction, double along, double away) {
  switch (direction) {
    case emoLeftToRight: return {Gdiplus::REAL(anchor.x + away), Gdiplus::REAL(anchor.y + along)};
    case emoRightToLeft: return {Gdiplus::REAL(anchor.x - away), Gdiplus::REAL(anchor.y + along)};
    case emoBottomToTop: return {Gdiplus::REAL(anchor.x + along), Gdiplus::REAL(anchor.y - away)};
    default: return {Gdiplus::REAL(anchor.x + along), Gdiplus::REAL(anchor.y + away)};
  }
}

// The middle of the box edge that faces the direction.
CDPoint edgeMiddle(const CDRect& box, int direction) {
  const CDPoint middle = box.CenterPoint();
  switch (direction) {
    case emoLeftToRight: return {box.right, middle.y};
    case emoRightToLeft: return {box.left, middle.y};
    case emoBottomToTop: return {middle.x, box.top};
    default: return {middle.x, box.bottom};
  }
}

// The far end of the drill rectangle, one button deep.
CDRect buttonOf(CDRect r, int direction) {
  switch (direction) {
    case emoLeftToRight: r.left = r.right - kButtonDepth; break;
    case emoRightToLeft: r.right = r.left + kButtonDepth; break;
    case emoBottomToTop: r.bottom = r.top + kButtonDepth; break;
    default: r.top = r.bottom - kButtonDepth; break;
  }
  return r;
}

bool drawFramedButton(Gdiplus::Graphics* g, const CDRect& button, const CMarkColours& colours) {
  const Gdiplus::SolidBrush frame(Opaque(colours.line)), fill(Opaque(colours.fill));
  CDRect inside = button;
  inside.DeflateRect(kFrame, kFrame);
  const bool framed = Ok(g->FillRectangle(&frame, ToRectF(button)));
  return Ok(g->FillRectangle(&fill, ToRectF(inside))) && framed;
}

Gdiplus::Pen roundPen(COLORREF colour, double width) {
  Gdiplus::Pen pen(Opaque(colour), Gdiplus::REAL(width));
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  return pen;
}

// The triangle of arrow style 2 in its box (x1, y1, x2, y2), pointing in the direction.
void styleTwoTriangle(const CDRect& t, int direction, Gdiplus::PointF* points) {
  const auto p = [](double x, double y) { return Gdiplus::PointF(Gdiplus::REAL(x), Gdiplus::REAL(y)); };
  const double mx = (t.left + t.right) / 2, my = (t.top + t.bottom) / 2;
  switch (direction) {
    case emoBottomToTop:
      points[0] = p(t.left, t.bottom), points[1] = p(t.right, t.bottom), points[2] = p(mx, t.top);
      break;
    case emoLeftToRight:
      points[0] = p(t.left, t.top), points[1] = p(t.left, t.bottom), points[2] = p(t.right, my);
      break;
    case emoRightToLeft:
      points[0] = p(t.right, t.top), points[1] = p(t.right, t.bottom), points[2] = p(t.left, my);
      break;
    default: points[0] = p(t.left, t.top), points[1] = p(t.right, t.top), points[2] = p(mx, t.bottom); break;
  }
}

bool hasTwoLabels(const CChartStyle& style) {
  return style.drillLabel == CChartStyle::DRILL_NAME_NUMBER || style.drillLabel == CChartStyle::DRILL_NUMBER_NAME;
}

}  // namespace

CDRect CZTBox::GetSymbolRect(CViewInfo* info, SymbolType type) const {
  if (type == estDotReport && GetDottedLineAreaSize().cy > 1e-6) return GetDotReportRect(nullptr, nullptr);
  const CDPoint point = GetSymbolPoint(false, type);
  const CSize pixels = GetSymbolSize(info, type);
  CDSize size(pixels.cx, pixels.cy);
  if (const IElementChart* chart = GetZTChart()) chart->LPtoABS(size);
  const double zoom = info ? info->GetViewZoom() : 1.0;
  return {point.x - size.cx / zoom, point.y - size.cy / zoom, point.x, point.y};
}

CDRect CZTBox::GetDrillRect(bool up, CViewInfo* info) const {
  const IElementChart* chart = GetZTChart();
  const int direction = up ? opposite(chartDirection(chart)) : chartDirection(chart);
  const CDRect b = GetRect(false);
  if (chart && isSymbolStyle(chart->GetChartArrowStyle())) return GetSymbolRect(info, estDrillArrow);
  const CDSize drill = chart ? chart->GetDrillSize() : CDSize();
  const double w = drill.cx / 2, d = drill.cy;
  const CDPoint m = b.CenterPoint();
  switch (direction) {
    case emoLeftToRight: return {b.right, m.y - w, b.right + d, m.y + w};
    case emoRightToLeft: return {b.left - d, m.y - w, b.left, m.y + w};
    case emoBottomToTop: return {m.x - w, b.top - d, m.x + w, b.top};
    default: return {m.x - w, b.bottom, m.x + w, b.bottom + d};
  }
}

CDRect CZTBox::GetDrillLabelRect(bool up, CViewInfo* info, const CChartStyle& style, bool second) const {
  const IElementChart* chart = GetZTChart();
  if (!chart) return {};
  bool right = style.labelRight != 0;
  if (hasTwoLabels(style)) right = second;
  else if (second) return {};
  const int chartWay = chartDirection(chart);
  const double off = GetDrillLabelOffset(EMapOrient(chartWay));
  const int direction = up ? opposite(chartWay) : chartWay;
  const double h = GetDrillLabelHeight();
  const CDRect b = GetRect(false);
  CDRect d;
  if (!isSymbolStyle(chart->GetChartArrowStyle())) {
    d = GetDrillRect(up, info);
  } else {
    // Without a button beside the box, the labels meet at its middle.
    const CDPoint m = b.CenterPoint();
    d = CDRect(m.x, m.y, m.x, m.y);
  }
  switch (direction) {
    case emoBottomToTop:
      return right ? CDRect(d.right, b.top - h, b.right, b.top) : CDRect(b.left, b.top - h, d.left, b.top);
    case emoTopToBottom:
      return right ? CDRect(d.right, b.bottom + off, b.right, b.bottom + h)
                   : CDRect(b.left, b.bottom + off, d.left, b.bottom + h);
    case emoRightToLeft:
      return right ? CDRect(b.left - h, d.bottom, b.left, b.bottom) : CDRect(b.left - h, b.top, b.left, d.top);
    case emoLeftToRight:
      return right ? CDRect(b.right + off, d.bottom, b.right + h, b.bottom)
                   : CDRect(b.right + off, b.top, b.right + h, d.top);
  }
  return {};
}

void CZTBox::GetDrillLabel(bool up, const CChartStyle& style, CString& first, CString& second) const {
  XPtr<XChSubChart> target;
  if (up) {
    XChSubChart* own = GetZTChart() ? GetZTChart()->GetXSubChart() : nullptr;
    if (own) own->GetShownParent(&target, nullptr);
  } else {
    target = GetChildSubChart();
  }
  CString name, number;
  const auto tag = [&](EAutoTextTag kind) {
    CString value;
    GetTagValue(kind, value, 0, target.get());
    return value;
  };
  switch (style.drillLabel) {
    case CChartStyle::DRILL_NAME: first = tag(aatSubchart); break;
    case CChartStyle::DRILL_NUMBER: first = tag(aatSubchartNum); break;
    case CChartStyle::DRILL_NAME_NUMBER:
      first = tag(aatSubchart);
      second = tag(aatSubchartNum);
      break;
    case CChartStyle::DRILL_NUMBER_NAME:
      first = tag(aatSubchartNum);
      second = tag(aatSubchart);
      break;
    default: break;
  }
}

bool CZTBox::DrawDrillArrow(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IElementChart* chart = GetZTChart();
  if (!chart) return true;
  const bool paper = vi && (vi->IsPrinting() || vi->IsDCMetafile());
  const bool output = paper || (vi && vi->IsPreviewMode());
  // Printed and exported charts carry the marks only when asked to; a preview then shows what
  // the screen shows.
  if (paper && !chart->IsIncludeDrillButtons()) return true;
  if ((!output || !chart->IsIncludeDrillButtons()) && !SymbolsShown(*chart, vi))
    return true;
  CChartStyle style;
  if (!ReadChartStyle(chart, style)) return true;
  bool ok = true;
  for (bool up : {false, true}) {
    if (!(up ? m_bUpDrill : m_bDownDrill)) continue;
    const int direction = style.mapOrientation;
    if (up) style.mapOrientation = opposite(direction);
    switch (style.arrowStyle) {
      case 0: ok = DrawDrillArrow1(g, vi, style, up) && ok; break;
      case 1: ok = DrawDrillArrow2(g, vi, style, up) && ok; break;
      case 2: ok = DrawDrillArrow3(g, vi, style, up) && ok; break;
      case 3:
      case 4: ok = DrawDrillArrow45(g, vi, style, up) && ok; break;
      default: break;
    }
    style.mapOrientation = direction;
    DrawDrillLabel(g, vi, style, up);
  }
  addDrillLinks(g, vi, style);
  return ok;
}

// In published output each mark and its labels lead to the sub-chart the mark stands for.
void CZTBox::addDrillLinks(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style) const {
  const auto* page = dynamic_cast<const CZTPrintElem*>(GetZTChart());
  if (!page || !CZTPrintElem::IsEnableGDIComment(vi)) return;
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  for (bool up : {false, true}) {
    if (!(up ? m_bUpDrill : m_bDownDrill)) continue;
    XPtr<XChSubChart> target;
    if (up) {
      XChSubChart* own = GetZTChart()->GetXSubChart();
      XPtr<XChPosition> link;
      if (!own || !own->GetParent(&target, &link)) target = nullptr;
    } else {
      target = GetChildSubChart();
    }
    if (!target) continue;
    const LONGLONG id = target->GetKey64();
    std::vector<CDRect> areas{GetDrillRect(up, vi)};
    if (style.drillLabel != CChartStyle::DRILL_NONE)
      for (bool second : {false, true}) areas.push_back(GetDrillLabelRect(up, vi, style, second));
    for (CDRect area : areas) {
      if (area.Width() <= 0 || area.Height() <= 0) continue;
      page->GetPFDRect(g, area);
      factory->AddSubChartLink(g, id, area);
    }
  }
  factory->Release();
}

bool CZTBox::DrawDrillArrow1(Gdiplus::Graphics* g, CViewInfo* /*vi*/, const CChartStyle& style, bool up) const {
  const CMarkColours colours = drillColours(*this, style);
  const int direction = style.mapOrientation;
  bool ok = drawFramedButton(g, buttonOf(GetDrillRect(up, nullptr), direction), colours);
  // A block arrow from the box edge into the button.
  static constexpr float kArrow[7][2] = {{-0.04f, 0.01f}, {0.04f, 0.01f},  {0.04f, 0.08f}, {0.07f, 0.08f},
                                         {0.0f, 0.16f},   {-0.07f, 0.08f}, {-0.04f, 0.08f}};
  const CDPoint anchor = edgeMiddle(GetRect(false), direction);
  Gdiplus::PointF points[7];
  for (int i = 0; i < 7; ++i) points[i] = awayFrom(anchor, direction, kArrow[i][0], kArrow[i][1]);
  const Gdiplus::SolidBrush body(Opaque(colours.fill));
  const Gdiplus::Pen outline = roundPen(colours.line, kFrame);
  ok = Ok(g->FillPolygon(&body, points, 7)) && ok;
  return Ok(g->DrawPolygon(&outline, points, 7)) && ok;
}

bool CZTBox::DrawDrillArrow2(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const {
  const CMarkColours colours = drillColours(*this, style);
  const int direction = style.mapOrientation;
  bool ok = drawFramedButton(g, buttonOf(GetDrillRect(up, nullptr), direction), colours);
  const CDPoint start = edgeMiddle(GetRect(false), direction);
  Gdiplus::PointF from = awayFrom(start, direction, 0.0, 0.0), to = awayFrom(start, direction, 0.0, kArrowLength);
  CStateScope state(g);
  double width = 0.06;
  if (vi && vi->IsDCMetafile()) {
    CChartDrawing::InchToPoints(g, &from, &to, nullptr);
    width = 4.32;
  }
  Gdiplus::Pen pen(Opaque(colours.line), Gdiplus::REAL(width));
  pen.SetEndCap(Gdiplus::LineCapArrowAnchor);
  return Ok(g->DrawLine(&pen, from, to)) && ok;
}

bool CZTBox::DrawDrillArrow3(Gdiplus::Graphics* g, CViewInfo* /*vi*/, const CChartStyle& style, bool up) const {
  const CMarkColours colours = drillColours(*this, style);
  CDRect r = GetDrillRect(up, nullptr);
  r.DeflateRect(0.01, 0.01);
  const Gdiplus::SolidBrush fill(Opaque(colours.fill)), ink(Opaque(colours.line));
  const Gdiplus::Pen outline = roundPen(colours.line, kFrame);
  bool ok = Ok(g->FillRectangle(&fill, ToRectF(r)));
  ok = Ok(g->DrawRectangle(&outline, ToRectF(r))) && ok;
  // The triangle keeps clear of the button's ends across its longer side.
  const bool wide = r.Width() > r.Height();
  const double endways = 0.11, sideways = 0.02;
  const CDRect t = wide ? CDRect(r.left + endways, r.top + sideways, r.right - endways, r.bottom - sideways)
                        : CDRect(r.left + sideways, r.top + endways, r.right - sideways, r.bottom - endways);
  Gdiplus::PointF points[3];
  styleTwoTriangle(t, style.mapOrientation, points);
  return Ok(g->FillPolygon(&ink, points, 3)) && ok;
}

bool CZTBox::DrawDrillArrow45(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const {
  const CDRect s = GetSymbolRect(vi, estDrillArrow);
  if (s.left < GetPosition().x || s.top < GetPosition().y) return true;
  const CMarkColours colours = drillColours(*this, style);
  CStateScope state(g);
  bool ok = true;
  const Gdiplus::SolidBrush fill(Opaque(colours.fill)), ink(Opaque(colours.line));
  if (!style.useBoxColors) ok = Ok(g->FillRectangle(&fill, ToRectF(s)));
  const Gdiplus::Pen outline(Opaque(colours.line), Gdiplus::REAL(kHalfPoint));
  ok = Ok(g->DrawRectangle(&outline, ToRectF(s))) && ok;
  // An upright triangle whatever the chart's direction: down to the sub-chart below, up to the one above.
  const double d = kHalfPoint, e = s.Width() / 8, qh = s.Height() / 4;
  const double top = s.top + d + qh, bottom = s.bottom - d - qh, left = s.left + d + e, right = s.right - d - e;
  const double mx = s.left + s.Width() / 2;
  const auto p = [](double x, double y) { return Gdiplus::PointF(Gdiplus::REAL(x), Gdiplus::REAL(y)); };
  const Gdiplus::PointF down[3] = {p(mx, bottom), p(left, top), p(right, top)};
  const Gdiplus::PointF upward[3] = {p(mx, top - d), p(right + d, bottom), p(left - d, bottom)};
  return Ok(g->FillPolygon(&ink, up ? upward : down, 3)) && ok;
}

void CZTBox::DrawDrillLabel(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const {
  const IElementChart* chart = GetZTChart();
  if (!chart || style.drillLabel == CChartStyle::DRILL_NONE) return;
  CString first, second;
  GetDrillLabel(up, style, first, second);
  CTextStyle text(kAllTextMembers);
  if (XPtr<XChart> xchart = chart->GetXChart()) xchart->GetTextStyle(text);
  for (bool isSecond : {false, true}) {
    const CString& label = isSecond ? second : first;
    if (label.IsEmpty()) continue;
    CChartDrawing::DrawTextW(g, vi, label, ToRectF(GetDrillLabelRect(up, vi, style, isSecond)), text, nullptr,
                        text.wordWrap > 0, -1, false, nullptr);
  }
}

// What makes a published chart navigable: the sub-chart arrows of drill boxes, linked to the
// pages of their sub-charts, and the linked names of a box's dotted-line reports.
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "platform/gdi/ReferenceDevice.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

constexpr double kPoint = 1.0 / 72;

struct COffset {
  float x, y;
};
struct CArrowShape {
  double ax, ay;  // the anchor on the box's edge, as a share of the box's width and height
  COffset points[7];
};

// The arrow of each direction (below, right, left, above) from its anchor, in inches: a shaft
// from 0.01 inch outside the box edge and the tip 0.16 inch from it.
constexpr CArrowShape kArrows[4] = {
    {0.5, 1.0, {{-0.04f, 0.01f}, {0.04f, 0.01f}, {0.04f, 0.08f}, {0.07f, 0.08f}, {0, 0.16f}, {-0.07f, 0.08f}, {-0.04f, 0.08f}}},
    {1.0, 0.5, {{0.01f, -0.04f}, {0.01f, 0.04f}, {0.08f, 0.04f}, {0.08f, 0.07f}, {0.16f, 0}, {0.08f, -0.07f}, {0.08f, -0.04f}}},
    {0.0, 0.5,
     {{-0.01f, -0.04f}, {-0.01f, 0.04f}, {-0.08f, 0.04f}, {-0.08f, 0.07f}, {-0.16f, 0}, {-0.08f, -0.07f}, {-0.08f, -0.04f}}},
    {0.5, 0.0,
     {{-0.04f, -0.01f}, {0.04f, -0.01f}, {0.04f, -0.08f}, {0.07f, -0.08f}, {0, -0.16f}, {-0.07f, -0.08f}, {-0.04f, -0.08f}}},
};

// The drill rectangle cut to the arrow's 0.11 inch beside the box edge it points from.
void CutDrillRect(CDRect& d, int direction) {
  if (direction == 0) d.top = d.bottom - 0.11;
  if (direction == 1) d.left = d.right - 0.11;
  if (direction == 2) d.right = d.left + 0.11;
  if (direction == 3) d.bottom = d.top + 0.11;
}

COLORREF Complement(COLORREF colour) { return ~colour & 0xFFFFFF; }

// The box's style made the arrow's: a solid rectangle in the chart's arrow colours or the box's.
CZTBoxStyle ArrowStyle(const CZTBox& box, const CChartStyle& chart, double borderWidth, bool filled) {
  CZTBoxStyle style(&box, false);
  style.CBoxStyle::style = BORDER_SINGLE;
  style.lineStyle = LINE_SOLID;
  style.SetDecorated(true);
  style.shape = SHAPE_RECTANGLE;
  style.SetBorderWidth(borderWidth);
  style.EnableBackground(filled);
  if (chart.useBoxColors == 0) {
    style.lineColor = chart.arrowBorderColor;
    style.background.color = chart.arrowFillColor;
    style.EnableBackground(true);
  } else if ((style.background.style & 0x3F) != CBackground::STYLE_SIMPLE) {
    style.background.color = Complement(style.lineColor);
  }
  style.background.SetStyle(CBackground::STYLE_SIMPLE);
  return style;
}

}  // namespace

bool IsPictureSource(IZtImage* image) { return image && IsPictureAddress(image->getPath()); }

void CHtmlChartContext::WriteSubChartArrows(CString& out, CZTBox& box) {
  out.Empty();
  if (!m_chart || !box.GetXPosition() || !(box.IsDownDrill() || box.IsUpDrill()) || !m_chart->IsShowSymbols() ||
      !m_chart->IsEnableShowSymbols())
    return;
  CChartStyle chart(CChartStyle::kAllMembers);
  XPtr<XChart> model;
  if (XChSubChart* shown = m_chart->GetXSubChart()) shown->GetChart(&model);
  if (model) model->GetChartStyle(chart);
  for (const bool up : {false, true}) {
    int direction = chart.mapOrientation;
    XPtr<XChSubChart> target;
    if (!up && box.IsDownDrill()) {
      target = box.GetChildSubChart();
    } else if (up && box.IsUpDrill()) {
      direction = 3 - direction;
      XPtr<XChPosition> link;
      if (XChSubChart* shown = m_chart->GetXSubChart()) shown->GetShownParent(&target, &link);
    }
    if (!target || !IsPublishedSubchart(target->GetKey64())) continue;
    out += u"\t<a href='" + ChartPageName(target->GetKey64()) + u"' name='SubChartArrow'>\n";
    switch (m_chart->GetChartArrowStyle()) {
      case 0: WriteDrillArrow(out, box, direction, chart, up); break;
      case 1: WriteDrillArrowSquare(out, box, direction, chart, up); break;
      case 2: WriteDrillTriangle(out, box, direction, chart, up); break;
      case 3:
      case 4: WriteDrillSymbol(out, box, chart, up); break;
      default: break;
    }
    out += u"\t</a>\n";
  }
}

void CHtmlChartContext::WriteDrillArrow(CString& out, CZTBox& box, int direction, const CChartStyle& chart, bool up) {
  if (direction < 0 || direction > 3) return;
  const CZTBoxStyle style = ArrowStyle(box, chart, 0.02, true);
  const CDRect b = box.GetRect(false);
  CDRect d = box.GetDrillRect(up, nullptr);
  CutDrillRect(d, direction);
  const CArrowShape& shape = kArrows[direction];
  CDPoint anchor{b.left + shape.ax * b.Width(), b.top + shape.ay * b.Height()};
  ToPageRect(d);
  ToPagePoint(anchor);
  CDPoint points[9];
  for (int i = 0; i < 9; ++i) {
    const COffset& offset = shape.points[i % 7];
    points[i] = {anchor.x + offset.x, anchor.y + offset.y};
  }
  CString piece;
  if (WriteFill(piece, &style, d, nullptr)) out += piece;
  WriteBoxStyleOutline(piece, style, d, false);
  out += piece;
  WritePolyline(piece, points, 9, LINE_SOLID, 0.02, style.lineColor, style.background.color);
  out += piece;
}

void CHtmlChartContext::WriteDrillArrowSquare(CString& out, CZTBox& box, int direction, const CChartStyle& chart,
                                              bool up) {
  CZTBoxStyle style = ArrowStyle(box, chart, 0.02, true);
  const CDRect r = box.GetRect(false);
  CDRect d = box.GetDrillRect(up, nullptr);
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  CDPoint from, to;
  if (direction == 0) from = {cx, r.bottom}, to = {cx, r.bottom + 0.21};
  if (direction == 1) from = {r.right, cy}, to = {r.right + 0.21, cy};
  if (direction == 2) from = {r.left, cy}, to = {r.left - 0.21, cy};
  if (direction == 3) from = {cx, r.top}, to = {cx, r.top - 0.21};
  CutDrillRect(d, direction);
  ToPageRect(d);
  ToPagePoint(from);
  ToPagePoint(to);
  CString piece;
  if (WriteFill(piece, &style, d, nullptr)) out += piece;
  WriteBoxStyleOutline(piece, style, d, false);
  out += piece;
  WriteLine(piece, from, to, LINE_SOLID, 0.06, style.lineColor, false, true);
  out += piece;
}

void CHtmlChartContext::WriteDrillTriangle(CString& out, CZTBox& box, int direction, const CChartStyle& chart, bool up) {
  const CZTBoxStyle style = ArrowStyle(box, chart, 0.02, true);
  CDRect d = box.GetDrillRect(up, nullptr);
  CDRect t = d;
  if (d.Width() > d.Height()) t.DeflateRect(0.12, 0.03);
  else t.DeflateRect(0.03, 0.12);
  ToPageRect(d);
  ToPageRect(t);
  CString piece;
  if (WriteFill(piece, &style, d, nullptr)) out += piece;
  WriteBoxStyleOutline(piece, style, d, false);
  out += piece;
  WriteDirectionTriangle(piece, t, direction, style.lineColor);
  out += piece;
}

void CHtmlChartContext::WriteDrillSymbol(CString& out, CZTBox& box, const CChartStyle& chart, bool up) {
  const CZTBoxStyle style = ArrowStyle(box, chart, 0.0001, false);
  const CDPoint p = box.GetSymbolPoint(false, estDrillArrow);
  const CSize pixels = CZTBox::GetSymbolSize(nullptr, estDrillArrow);
  const double dpi = CReferenceDevice::Dpi();
  CDRect symbol(p.x - pixels.cx / dpi, p.y - pixels.cy / dpi, p.x, p.y);
  CDRect triangle = symbol;
  triangle.DeflateRect(1 / dpi, 2 / dpi);
  ToPageRect(symbol);
  ToPageRect(triangle);
  CString piece;
  if (chart.useBoxColors == 0 && WriteFill(piece, &style, symbol, nullptr)) out += piece;
  WriteBoxStyleOutline(piece, style, symbol, false);
  out += piece;
  WriteDirectionTriangle(piece, triangle, up ? 3 : 0, style.lineColor);
  out += piece;
}

void CHtmlChartContext::WriteDottedLineReports(CString& out, CZTBox& box) {
  const double height = box.GetDottedLineAreaSize().cy;
  if (height <= 1e-6 || !m_chart) return;
  std::vector<CString> names;
  box.GetAllDottedPositions(names);
  double x1 = 0, x2 = 0;
  CDRect r = box.GetDotReportRect(&x1, &x2);
  r.top -= m_chart->GetDotReportHeaderHeight();
  const CZTBoxStyle style(&box, false);
  CDPoint from{x1, r.top + kPoint}, to{x2, r.top + kPoint};
  ToPagePoint(from);
  ToPagePoint(to);
  CString piece;
  WriteLine(piece, from, to, LINE_SOLID, kPoint, style.lineColor, false, false);
  out += piece;

  CTextStyle text(0x3FF);
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  XPtr<XChart> model;
  if (XChSubChart* shown = m_chart->GetXSubChart()) shown->GetChart(&model);
  if (model) {
    model->GetTextStyle(text);
    model->GetShadowStyle(shadow);
  }
  const double line = (height - 4 * kPoint) / double(names.size() + 1);
  r.top += 3 * kPoint;
  r.bottom = r.top + line;
  const auto onPage = [this](CDRect rect) {
    ToPageRect(rect);
    return rect;
  };
  WriteLabel(piece, HtmlString(IDS_HTML_ALSO_REPORTS_TO), onPage(r), &text, &shadow, false, -1, CString());
  out += piece;
  r.OffsetRect(0, line);
  r.left += 0.15;
  for (size_t i = 0; i < names.size(); ++i) {
    WriteLabel(piece, names[i], onPage(r), &text, &shadow, false, -1, CString());
    // A report whose box is not on any page is shown without a link.
    const XPtr<XChPosition> position = box.GetNextDottedPosition(int(i));
    XPtr<XChSubChart> page;
    if (position && position->GetSubChart(&page) && page) {
      CString link = ChartPageName(page->GetKey64()) + u"#" + FormatGroupId(position.get());
      EscapeHtml(link, false);
      out += u"<a href='" + link + u"'>" + piece + u"</a>";
    } else {
      out += piece;
    }
    r.OffsetRect(0, line);
  }
}

#include "chart/CHtmlChartContext.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "HtmlOut/HtmlText.h"
#include "vlx/XChPosition.h"

namespace {

constexpr double kUnit = 0.005;           // one drawing unit, in inches
constexpr double kRoundRadius = 0.125;    // the corners of rounded boxes, as the chart draws them

}  // namespace

CHtmlChartContext::CHtmlChartContext(const CString& outputFolder, CZTChart* chart, CBoxPhotoKeeper& photoKeeper,
                                     const std::vector<LONGLONG>& publishedSubcharts, int32_t profileId,
                                     bool indexWanted, bool navigationMenu, bool optimizedOutput,
                                     int32_t minBrowserVersion, int32_t fileEncoding, bool contextMenuOff,
                                     bool markOfTheWeb)
    : m_outputFolder(outputFolder),
      m_photoKeeper(photoKeeper),
      m_chart(chart),
      m_profileId(profileId),
      m_indexWanted(indexWanted),
      m_optimizedOutput(optimizedOutput),
      m_navigationMenu(navigationMenu),
      m_contextMenuOff(contextMenuOff),
      m_markOfTheWeb(markOfTheWeb),
      m_fileEncoding(fileEncoding),
      m_publishedSubcharts(publishedSubcharts),
      m_minBrowserVersion(minBrowserVersion) {}

void CHtmlChartContext::GetChartRect(CDRect& rect, bool toLogical) const {
  if (!m_chart) return;
  rect = CDRect(CDPoint{}, m_chart->GetSizeWithMargins());
  if (toLogical) m_chart->ABStoLP(rect);
}

void CHtmlChartContext::ToPageRect(CDRect& rect) const {
  if (!m_chart) return;
  const CDPoint origin = m_chart->GetOrigin();
  rect.OffsetRect(-origin.x, -origin.y);
}

void CHtmlChartContext::ToPagePoint(CDPoint& point) const {
  if (!m_chart) return;
  const CDPoint origin = m_chart->GetOrigin();
  point.x -= origin.x;
  point.y -= origin.y;
}

CDPoint CHtmlChartContext::shifted(const CDPoint& point) const {
  if (!m_originShift) return point;
  return {point.x - m_origin.x, point.y - m_origin.y};
}

CString CHtmlChartContext::RectAttributes(const CDRect& rect) const {
  const CVmlPoint topLeft = ToVmlPoint(rect.TopLeft());
  return FormatText("x='%d' y='%d' width='%d' height='%d'", topLeft.x, topLeft.y, ToVmlUnits(rect.Width()),
                    ToVmlUnits(rect.Height()));
}

CVmlPoint CHtmlChartContext::ToVmlPoint(const CDPoint& point) const {
  const CDPoint p = shifted(point);
  return {ToVmlUnits(p.x), ToVmlUnits(p.y)};
}

void CHtmlChartContext::GetElementPrefix(CString& indent, CString& attributes, bool noIndent, bool subBox) const {
  indent.Empty();
  attributes.Empty();
  if (!IsInteractive()) return;
  if (m_originShift && !noIndent) indent = u"\t";
  attributes = subBox ? u" onclick='onClickSubBox()' selectable='true' " : u" onclick='onClickGroup()' selectable='true' ";
}

void CHtmlChartContext::ShapeAttributes(CString& indent, CString& attributes, EBoxShape shape, const CDRect& rect,
                                        bool noIndent) const {
  GetElementPrefix(indent, attributes, noIndent, false);
  attributes += u" d='" + ShapePath(shape, rect) + u"'";
}

namespace {

// Path data over points given in inches, converted by the context.
class CPathData {
public:
  explicit CPathData(const CHtmlChartContext& context) : m_context(context) {}
  CPathData& Move(double x, double y) { return add('M', x, y); }
  CPathData& Line(double x, double y) { return add('L', x, y); }
  // A clockwise elliptical arc of the radii to the point.
  CPathData& Arc(double rx, double ry, double x, double y) {
    const CVmlPoint p = m_context.ToVmlPoint({x, y});
    m_text += FormatText("A %d %d 0 0 1 %d %d ", ToVmlUnits(rx), ToVmlUnits(ry), p.x, p.y);
    return *this;
  }
  CString Close() { return m_text + u"Z"; }

private:
  CPathData& add(char command, double x, double y) {
    const CVmlPoint p = m_context.ToVmlPoint({x, y});
    m_text += FormatText("%c %d %d ", command, p.x, p.y);
    return *this;
  }

  const CHtmlChartContext& m_context;
  CString m_text;
};

}  // namespace

CString CHtmlChartContext::ShapePath(EBoxShape shape, const CDRect& r) const {
  CPathData path(*this);
  const CDPoint c = r.CenterPoint();
  switch (int(shape)) {
    case SHAPE_ROUND_RECTANGLE: {
      const double rad = std::min({kRoundRadius, r.Width() / 2, r.Height() / 2});
      return path.Move(r.left + rad, r.top)
          .Line(r.right - rad, r.top)
          .Arc(rad, rad, r.right, r.top + rad)
          .Line(r.right, r.bottom - rad)
          .Arc(rad, rad, r.right - rad, r.bottom)
          .Line(r.left + rad, r.bottom)
          .Arc(rad, rad, r.left, r.bottom - rad)
          .Line(r.left, r.top + rad)
          .Arc(rad, rad, r.left + rad, r.top)
          .Close();
    }
    case SHAPE_OCTAGON: {
      const double d = std::min(r.Width(), r.Height()) / 4;
      return path.Move(r.left, r.top + d)
          .Line(r.left + d, r.top)
          .Line(r.right - d, r.top)
          .Line(r.right, r.top + d)
          .Line(r.right, r.bottom - d)
          .Line(r.right - d, r.bottom)
          .Line(r.left + d, r.bottom)
          .Line(r.left, r.bottom - d)
          .Close();
    }
    case SHAPE_TRIANGLE:
    case SHAPE_CIRCLE_IN_TRIANGLE:
      return path.Move(c.x, r.top).Line(r.right, r.bottom).Line(r.left, r.bottom).Close();
    case SHAPE_CIRCLE: {
      const double a = r.Width() / 2, h = r.Height() / 2;
      return path.Move(r.left, c.y).Arc(a, h, r.right, c.y).Arc(a, h, r.left, c.y).Close();
    }
    case SHAPE_RHOMBUS:
      return path.Move(c.x, r.top).Line(r.right, c.y).Line(c.x, r.bottom).Line(r.left, c.y).Close();
    default:
      return path.Move(r.left, r.top).Line(r.right, r.top).Line(r.right, r.bottom).Line(r.left, r.bottom).Close();
  }
}

void CHtmlChartContext::NoteShapeUse(EBoxShape shape) {
  if (shape == SHAPE_OCTAGON) m_shapeUse |= kUsesOctagon;
  if (shape == SHAPE_TRIANGLE || shape == SHAPE_CIRCLE_IN_TRIANGLE) m_shapeUse |= kUsesTriangle;
}

void CHtmlChartContext::BorderBoxInfo(const CZTBoxStyle& style, const CDRect& box, CDRect& outer, CDRect& inner,
                                      double& firstWidth, double& secondWidth) const {
  style.GetDevBoxInfo(box, outer, inner, firstWidth, secondWidth);
  if (style.GetBorderStyle() == BORDER_NONE) return;
  if (ToVmlUnits(firstWidth) % 2 == 0) {
    outer.right += kUnit;
    outer.bottom += kUnit;
  }
  if (style.GetInner() != 0) {
    if (ToVmlUnits(secondWidth) % 2 == 0) {
      inner.left += kUnit;
      inner.top += kUnit;
    }
  } else {
    inner = outer;
  }
}

CString CHtmlChartContext::BorderLineStyle(const CZTBoxStyle& style, const CDRect& box) const {
  if (style.lineStyle == LINE_NONE) return {};
  CDRect outer, inner;
  double first = 0.0, second = 0.0;
  BorderBoxInfo(style, box, outer, inner, first, second);
  return DashStyleAttr(style.lineStyle, first);
}

bool CHtmlChartContext::SaveChartPicture(const CString& path) const {
  if (!m_chart) return false;
  CDRect rect;
  GetChartRect(rect, true);
  const auto round = [](double v) { return std::trunc(v + 0.5); };
  const double width = round(rect.right) - round(rect.left), height = round(rect.bottom) - round(rect.top);
  if (width <= 0 || height <= 0) return false;
  const UINT pixelsHigh = 150;
  const UINT pixelsWide = std::max<UINT>(1, UINT(pixelsHigh * width / height));
  return m_chart->SavePicture(path, pixelsWide, pixelsHigh, IMG_JPEG);
}

CString CHtmlChartContext::FormatGroupId(XChPosition* position) {
  return FormatText("Group%d", position ? int(position->GetId()) : 0);
}

bool CHtmlChartContext::IsPublishedSubchart(LONGLONG id) const {
  return std::find(m_publishedSubcharts.begin(), m_publishedSubcharts.end(), id) != m_publishedSubcharts.end();
}

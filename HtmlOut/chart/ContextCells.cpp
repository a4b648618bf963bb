// Backgrounds and borders of the cells of a box's content.
#include <memory>
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CExtBorderList.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "chart/CHtmlChartContext.h"
#include "platform/gdi/GraphicsPath.h"

namespace {

Gdiplus::RectF ToRectF(const CDRect& r) {
  return {Gdiplus::REAL(r.left), Gdiplus::REAL(r.top), Gdiplus::REAL(r.Width()), Gdiplus::REAL(r.Height())};
}

bool IsWritten(const CBoxStyle* side) {
  return side && side->style != BORDER_NONE && side->lineColor != CBackground::kNoColor;
}

}  // namespace

CString CHtmlChartContext::PathData(const Gdiplus::GraphicsPath& path) const {
  const int count = path.GetPointCount();
  std::vector<Gdiplus::PointF> points(size_t(std::max(count, 0)));
  std::vector<BYTE> types(points.size());
  if (count <= 0 || path.GetPathPoints(points.data(), count) != Gdiplus::Ok ||
      path.GetPathTypes(types.data(), count) != Gdiplus::Ok)
    return {};
  CString d;
  int bezier = 0;  // the place in the current curve's three points
  for (int i = 0; i < count; ++i) {
    CDPoint p{points[size_t(i)].X, points[size_t(i)].Y};
    ToPagePoint(p);
    const CVmlPoint v = ToVmlPoint(p);
    const BYTE type = types[size_t(i)] & Gdiplus::PathPointTypePathTypeMask;
    if (type == Gdiplus::PathPointTypeBezier) {
      d += FormatText(bezier++ % 3 == 0 ? "C %d %d " : "%d %d ", v.x, v.y);
    } else {
      bezier = 0;
      d += FormatText(type == Gdiplus::PathPointTypeStart ? "M %d %d " : "L %d %d ", v.x, v.y);
    }
    if (types[size_t(i)] & Gdiplus::PathPointTypeCloseSubpath) d += u"Z ";
  }
  d.TrimRight();
  return d;
}

CString CHtmlChartContext::OutlineClip(CString& defs, CZTBox& box) {
  const CZTBoxStyle style(&box, false);
  Gdiplus::GraphicsPath outline;
  CZTShape::GetInnerGraphicPath(style.GetBoxShape(), ToRectF(box.GetBorderRect(false)), outline,
                                Gdiplus::REAL(style.GetBorderWidth()), 0);
  const CString id = NewDefinitionId("clip");
  defs += u"<clipPath id='" + id + u"'><path d='" + PathData(outline) + u"'/></clipPath>\n";
  return id;
}

void CHtmlChartContext::PlaceCells(CZTBox& box) {
  CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
  if (!layout) return;
  CDPoint area, text;
  CDSize size, textSize;
  box.GetBoxAndTextPosition(area, size, text, textSize);
  for (const auto& element : layout->GetElements()) {
    if (auto* label = dynamic_cast<CZTLabel*>(element.get())) label->SetCellOrigin(layout->GetCellOrigin(label, area, text, size));
  }
}

bool CHtmlChartContext::WriteCellBackground(CString& out, const CZTLabel& label) {
  out.Empty();
  vlxl6::ILSItem* item = label.GetShownLSItem();
  CZTBox* box = label.GetZTBox();
  if (!m_chart || !item || !box) return true;
  const CZTBoxStyle style(item, m_chart, box);
  bool touches = false;
  CDRect rect = label.GetBackgroundRect(touches, true);
  ToPageRect(rect);
  CString defs;
  const CString paint = FillPaint(defs, style.background, FillExtent(style, rect));
  if (paint.IsEmpty()) return (style.background.style & 0x3F) != CBackground::STYLE_PICTURE;
  CString clip;
  if (touches && !box->IsMRBInnerBox()) clip = u" clip-path='url(#" + OutlineClip(defs, *box) + u")'";
  const CString element = u"\t<rect " + RectAttributes(rect) + clip + u" fill='";
  CString underlay;
  const CBackground& fill = style.background;
  if ((fill.style & 0x3F) == CBackground::STYLE_PICTURE && (fill.imageFlags & 0xFF) == 30 && !(fill.imageFlags & 0x100))
    underlay = element + ColorToHtml(ResolveAutoColour(fill.color)) + u"'/>\n";
  out = defs + underlay + element + paint + u"'/>\n";
  return true;
}

void CHtmlChartContext::WriteCellBorders(CString& out, CZTBox& box) {
  out.Empty();
  CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
  if (!layout || !m_chart) return;
  const CZTBoxStyle boxStyle(&box, false);
  CDRect outer = box.GetRect(false);
  outer.top += layout->GetAboveHeight();
  outer.bottom -= layout->GetBelowHeight();
  outer.DeflateRect(boxStyle.GetBorderWidth(), boxStyle.GetBorderWidth());
  CString clipId;
  for (const auto& element : layout->GetElements()) {
    if (!element->HasBorder()) continue;
    CBoxStyle styles[4];
    CBoxStyle* sides[4] = {&styles[0], &styles[1], &styles[2], &styles[3]};
    CDRect cell;
    bool clip = false;
    CExtBorderList external;
    if (!layout->PrepareCellBorderStyles(element.get(), outer, sides, cell, clip, external)) continue;
    ToPageRect(cell);
    // Double borders lie inside the cell, so the outer line meets the neighbour's.
    for (int k = 0; k < 4; ++k) {
      if (!sides[k] || !CZTBoxStyle::IsDoubleBorder(sides[k]->style)) continue;
      const double d = CZTBoxStyle::GetExtBorderWidthDelta(sides[k]->style) / 2;
      if (k == 0) cell.left += d;
      if (k == 1) cell.top += d;
      if (k == 2) cell.right -= d;
      if (k == 3) cell.bottom -= d;
    }
    CString clipAttribute;
    if (clip || box.IsFixedSize()) {
      if (clipId.IsEmpty()) clipId = OutlineClip(out, box);
      clipAttribute = u" clip-path='url(#" + clipId + u")'";
    }
    for (int i = 0; i < 4;) {
      const CBoxStyle* side = sides[i];
      if (!IsWritten(side)) {
        ++i;
        continue;
      }
      int j = i + 1;
      while (j <= 4 && sides[j % 4] && sides[j % 4]->IsEqual(*side)) ++j;
      const int n = j - i;
      const CZTBoxStyle drawn(*side, m_chart);
      const double weight = drawn.GetBorderWidth();
      const CString dash = BorderLineStyle(drawn, cell);
      const CString stroke = u"fill='none' stroke='" + ColorToHtml(side->lineColor) +
                             FormatText("' stroke-width='%d'", std::max(1, ToVmlUnits(weight))) +
                             (dash.IsEmpty() ? CString() : u" " + dash) + clipAttribute;
      if (i == 0 && n >= 4) {
        out += u"\t<rect " + RectAttributes(cell) + u" " + stroke + u"/>\n";
      } else {
        CString points;
        for (int k = i; k < i + n; ++k) {
          CDPoint p, q;
          CZTBoxStyle::GetEdgePoints(k % 4, cell, p, q);
          const CVmlPoint a = ToVmlPoint(p), b = ToVmlPoint(q);
          // A side starts where the one before it ended.
          if (points.IsEmpty()) points = FormatText("%d %d", a.x, a.y);
          points += FormatText(",%d %d", b.x, b.y);
        }
        out += u"\t<polyline points='" + points + u"' " + stroke + u" stroke-linejoin='miter'/>\n";
      }
      i += n;
    }
  }
}

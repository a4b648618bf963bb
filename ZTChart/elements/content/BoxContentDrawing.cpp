// Drawing the content of a box: each element in its cell, then the grid between the cells.
#include <algorithm>
#include <cmath>
#include <optional>

#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "elements/content/GridValues.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/ILSBoxLayout.h"

using namespace framedrawing;
using gridvalues::at;

namespace {

constexpr double kPoint = 1.0 / 72;
// Gridlines reach this far past a curved outline, so that no gap shows at the ends.
constexpr double kOutlineOverlap = 1.0 / 144;
constexpr Gdiplus::ARGB kHighlightFill = 0x5000FF00;
// Extent codes of a gridline's style: across the whole box, else across the content.
constexpr int32_t kRowAcrossBox = 3;
constexpr int32_t kColumnAcrossBox = 5;

bool lineOf(vlxl6::ILSBoxLayout* layout, int index, bool horizontal, CLineStyle& line) {
  if (!layout) return false;
  return horizontal ? layout->GetRowSeparator(index, line) : layout->GetColumnSeparator(index, line);
}

// Where a gridline at `at` across the rectangle ends inside a shape with cut or rounded corners;
// false when the line misses the rectangle. Horizontal lines run from r.left to r.right.
bool shapedEnds(EBoxShape shape, const CDRect& r, double at, bool horizontal, double& from, double& to) {
  const double lo = horizontal ? r.top : r.left, hi = horizontal ? r.bottom : r.right;
  from = horizontal ? r.left : r.top;
  to = horizontal ? r.right : r.bottom;
  if (at < lo || at > hi) return false;
  const double d = CZTBoxStyle::DistToStagger(r.Size());
  if (shape == SHAPE_RECTANGLE || (at >= lo + d && at <= hi - d)) return true;
  double reach = 0.0;
  if (shape == SHAPE_OCTAGON) {
    reach = std::min(at - lo, hi - at);
  } else {
    const double t = at < lo + d ? lo + d - at : at - (hi - d);
    reach = d * d - t * t > 0 ? std::sqrt(d * d - t * t) : 0.0;
  }
  from += d - reach - kOutlineOverlap;
  to -= d - reach - kOutlineOverlap;
  return true;
}

}  // namespace

void CZTBoxLayoutInfo::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!m_pBox || !g) return;
  CDPoint area, text;
  CDSize size, textSize;
  m_pBox->GetBoxAndTextPosition(area, size, text, textSize);
  if (vi && !vi->IsMetafileOrPrinting() && vi->IsSmallTextSize(textSize, m_aboveHeight, m_belowHeight)) return;
  for (const auto& element : m_elements) {
    auto* label = dynamic_cast<CZTLabel*>(element.get());
    if (!label) {
      element->Render(g, vi);
      continue;
    }
    label->SetCellOrigin(GetCellOrigin(label, area, text, size));
    std::optional<CStateScope> clipped;
    bool ok = true;
    if (m_pBox->IsFixedSize()) {
      clipped.emplace(g);
      const int column = label->GetGridCol();
      const bool right = column == -3 || column == -1;
      const CDRect clip = label->IsAboveOrBelow()
                              ? CDRect(CDPoint(area.x + (right ? size.cx / 2 : 0.0), area.y), CDSize(size.cx / 2, size.cy))
                              : CDRect(text, textSize);
      ok = Ok(g->IntersectClip(ToRectF(clip)));
    }
    if (ok) label->Render(g, vi);
    CDRect edit;
    if (ok && label->IsHighlight() && label->GetEditRect(edit)) {
      const Gdiplus::SolidBrush highlight{Gdiplus::Color(kHighlightFill)};
      ok = Ok(g->FillRectangle(&highlight, ToRectF(edit)));
    }
    if (!ok && vi) vi->SetDrawFailed();
  }
  if ((GetRowCount() > 1 || GetColumnCount() > 1 || m_pBox->HasCellBorder()) && !m_pBox->IsMRBInnerBox()) DrawGrid(g, vi);
}

void CZTBoxLayoutInfo::DrawGrid(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!m_pBox || !g) return;
  const CZTBoxStyle style(m_pBox, false);
  CDRect outer = m_pBox->GetRect(false);
  outer.top += m_aboveHeight;
  outer.bottom -= m_belowHeight;
  const double border = style.GetBorderWidth();
  outer.DeflateRect(border, border);
  const CDRect content = m_pBox->GetInnerRect();
  const bool outline = (vi && vi->IsBorderClip()) || CZTShape::IsNeedClipForGrid(style.GetBoxShape());
  {
    std::optional<CStateScope> clipped;
    bool ok = true;
    if (outline || m_bMergedCells) clipped.emplace(g);
    if (outline) {
      Gdiplus::GraphicsPath path;
      CZTShape::GetGraphicPath(style.GetBoxShape(), ToRectF(outer), path, Gdiplus::UnitInch);
      ok = Ok(g->SetClip(&path, Gdiplus::CombineModeReplace));
    }
    if (ok && m_bMergedCells) ok = SetMergeCellClip(g, outer, content, vi);
    if (ok) {
      drawGridlines(g, vi, outer, content, outline, true);
      drawGridlines(g, vi, outer, content, outline, false);
    } else if (vi) {
      vi->SetDrawFailed();
    }
  }
  DrawCellBorders(g, vi, outer);
}

void CZTBoxLayoutInfo::drawGridlines(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& outer, const CDRect& content,
                                     bool outline, bool horizontal) const {
  const CZTBoxStyle style(m_pBox, false);
  const EBoxShape shape = style.GetBoxShape();
  const bool straight = outline || CZTShape::IsRectangle(shape);
  const std::span<const double> sizes = horizontal ? m_grid.RowHeights() : m_grid.ColumnWidths();
  const std::span<const double> gaps = horizontal ? m_grid.HGridlines() : m_grid.VGridlines();
  double running = horizontal ? content.top + m_innerExtraHeight + m_contentOffset : content.left;
  for (int i = 0; i + 1 < static_cast<int>(sizes.size()); ++i) {
    const double centre = running + sizes[i] + at(gaps, i) / 2;
    running += sizes[i] + at(gaps, i);
    CLineStyle line;
    if (!lineOf(m_layout.get(), i, horizontal, line) || (horizontal && line.style == LINE_NONE)) continue;
    if (line.color == CBackground::kNoColor) line.color = style.GetBorderColor();
    const bool acrossBox = line.direction == (horizontal ? kRowAcrossBox : kColumnAcrossBox);
    const CDRect& span = acrossBox ? outer : content;
    double from = horizontal ? span.left : span.top, to = horizontal ? span.right : span.bottom;
    if (!straight && !shapedEnds(shape, span, centre, horizontal, from, to)) continue;
    const CDPoint start = horizontal ? CDPoint(from, centre) : CDPoint(centre, from);
    const CDPoint end = horizontal ? CDPoint(to, centre) : CDPoint(centre, to);
    std::optional<CStateScope> clipped;
    if (straight && !acrossBox && vi && vi->IsBorderClip()) {
      clipped.emplace(g);
      if (!Ok(g->IntersectClip(ToRectF(content)))) {
        vi->SetDrawFailed();
        continue;
      }
    }
    CChartDrawing::DrawLine(g, vi, start, end, line, nullptr, erLineAndShadow, false, false);
  }
}

double CZTBoxLayoutInfo::gridlineExcess(int index, bool horizontal) const {
  if (!m_bGridlineWidened) return 0.0;
  CLineStyle line;
  const double space = GetLineSpace(lineOf(m_layout.get(), index, horizontal, line) ? &line : nullptr, horizontal);
  return std::max(0.0, at(horizontal ? m_grid.HGridlines() : m_grid.VGridlines(), index) - space);
}

bool CZTBoxLayoutInfo::GetMergeCellClipRect(const CZTBoxElement* element, const CDRect& outer, const CDRect& content,
                                            CDRect& rect) const {
  int columns = 1, rows = 1;
  if (!element || !cellSpan(element, columns, rows)) return false;
  const int column = element->GetGridCol(), row = element->GetGridRow();
  const int lastColumn = column + columns - 1, lastRow = row + rows - 1;
  const CDPoint cell = GetCellOrigin(row, column);
  const double left = content.left + cell.x;
  const double top = content.top + m_innerExtraHeight + m_contentOffset + cell.y;
  const CDSize spanned = GetCellSize(element, content.Size());
  rect.left = column == 0 ? outer.left : left - 2 * kPoint - gridlineExcess(column - 1, false) / 2;
  rect.right = lastColumn >= GetColumnCount() - 1 ? outer.right
                                                  : left + spanned.cx + 2 * kPoint + gridlineExcess(lastColumn, false) / 2;
  rect.top = row == 0 ? outer.top : top - kPoint - gridlineExcess(row - 1, true) / 2;
  if (lastRow >= GetRowCount() - 1) {
    rect.bottom = outer.bottom;
  } else {
    // The cell's size already crosses an invisible gridline below it.
    CLineStyle line;
    const bool invisible = lineOf(m_layout.get(), lastRow, true, line) && line.style == LINE_NONE;
    rect.bottom = top + spanned.cy + (invisible ? 0.0 : kPoint + gridlineExcess(lastRow, true) / 2);
  }
  return rect.right > rect.left && rect.bottom > rect.top;
}

bool CZTBoxLayoutInfo::SetMergeCellClip(Gdiplus::Graphics* g, const CDRect& outer, const CDRect& content, CViewInfo*) const {
  bool ok = true;
  for (const auto& element : m_elements) {
    CDRect merged;
    if (!element->IsMerge() || element->IsAboveOrBelow() || !GetMergeCellClipRect(element.get(), outer, content, merged))
      continue;
    ok = Ok(g->ExcludeClip(ToRectF(merged))) && ok;
  }
  return ok;
}

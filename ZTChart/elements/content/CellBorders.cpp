// The borders layout items put around their own cells: the room they take in the layout pass,
// and where they are drawn.
#include <algorithm>
#include <optional>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "elements/content/CItemLooks.h"
#include "ZTChart/elements/styles/CExtBorderList.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "elements/content/GridValues.h"
#include "elements/styles/FrameDrawing.h"
#include "vlx/ILSBoxLayout.h"

using namespace framedrawing;
using gridvalues::at;

namespace {

constexpr double kPoint = 1.0 / 72;
constexpr double kTiny = 1e-6;
// A border beside a gridline keeps this room from the cell's text, on each side of the line.
constexpr double kVerticalBorderRoom = 4 * kPoint;
constexpr double kHorizontalBorderRoom = 2 * kPoint;
// Edges as items number them.
constexpr LONG kLeft = 1, kTop = 2, kRight = 3, kBottom = 4;

}  // namespace

void CZTBoxLayoutInfo::widenGridline(std::span<double> lines, int index, double width) {
  if (index < 0 || index >= static_cast<int>(lines.size()) || lines[index] >= width - kTiny) return;
  lines[index] = width;
  m_bGridlineWidened = true;
}

void CZTBoxLayoutInfo::GetItemBorders() {
  m_bGridlineWidened = false;
  // The box's own grid decides afresh; a sub-box's grid only adds its borders.
  if (m_pBox && !IsSubBoxLayoutInfo()) m_pBox->SetCellBorder(false);
  for (const auto& element : m_elements) {
    vlxl6::ILSItem* item = element->GetShownLSItem();
    if (!item) continue;
    const CItemLook& look = CItemLooks::Of(item);
    element->SetCellLook(false, look.background, !(look.clearFlags & CL6ItemStyle::F_FLAG16_CLEAR));
    for (int side = 0; side < 4; ++side) element->SetBorderAllowance(side, 0.0f);
    if (element->IsAboveOrBelow()) continue;
    const int column = element->GetGridCol(), row = element->GetGridRow();
    int columns = 1, rows = 1;
    // Only an element that was made merged spans more than its own cell.
    if (element->IsMerge()) cellSpan(element.get(), columns, rows);
    const int lastColumn = column + columns - 1, lastRow = row + rows - 1;
    for (LONG edge = kLeft; edge <= kBottom; ++edge) {
      if (!look.hasEdge[edge - 1]) continue;
      const CBoxStyle& style = look.edges[edge - 1];
      element->SetHasBorder(true);
      if (m_pBox) m_pBox->SetCellBorder(true);
      const double w = CZTBoxStyle::GetExtBorderWidth(style.style);
      const int side = edge - 1;
      // A border on the box's edge takes room from the box's margin; inside the grid, the first
      // and last items of a cell widen the gridline, the others keep room of their own.
      const bool onEdge = edge == kLeft ? column == 0 : edge == kTop ? row == 0
                          : edge == kRight ? lastColumn >= GetColumnCount() - 1 : lastRow >= GetRowCount() - 1;
      if (onEdge) {
        element->SetBorderAllowance(side, float(w));
        if (m_pBox) m_pBox->CorrectMargin(side, CZTBoxStyle::GetBorderWidth(style.style));
      } else if (edge == kLeft || edge == kRight) {
        const bool outer = edge == kLeft ? element->IsLeftCellField() : element->IsRightCellField();
        if (outer) widenGridline(m_grid.VGridlines(), edge == kLeft ? column - 1 : lastColumn, w + kVerticalBorderRoom);
        else element->SetBorderAllowance(side, float(w + kHorizontalBorderRoom));
      } else {
        widenGridline(m_grid.HGridlines(), edge == kTop ? row - 1 : lastRow, w + kHorizontalBorderRoom);
      }
    }
  }
}

bool CZTBoxLayoutInfo::PrepareCellBorderStyles(const CZTBoxElement* element, const CDRect& outer, CBoxStyle* sides[4],
                                               CDRect& cell, bool& clipToOutline, CExtBorderList& external) const {
  const auto* label = dynamic_cast<const CZTLabel*>(element);
  vlxl6::ILSItem* item = element ? element->GetShownLSItem() : nullptr;
  if (!label || !label->HasBorder() || !item || element->IsAboveOrBelow()) return false;
  bool present[4];
  for (int k = 0; k < 4; ++k) present[k] = sides[k] && CItemLooks::EdgeStyle(item, k + 1, *sides[k]);
  clipToOutline = false;
  const int column = element->GetGridCol(), row = element->GetGridRow();
  int columns = 1, rows = 1;
  cellSpan(element, columns, rows);
  const int lastColumn = column + columns - 1, lastRow = row + rows - 1;
  const CDPoint origin = label->GetCellOrigin() + label->GetOrigin();
  cell = CDRect(origin, label->GetSize());
  const CDRect raw = cell;
  CDRect kept = cell;
  bool ext[4] = {false, false, false, false};
  const bool reach = element->IsIgnoreMargins();
  // An edge on the box's border reaches the outline with an external border, or keeps half its
  // allowance outside the cell.
  auto toBorder = [&](int k, double& edge, double& keptEdge, double outerEdge, double sign) {
    if (reach) {
      edge = outerEdge;
      clipToOutline = true;
      ext[k] = present[k];
    } else {
      edge += sign * 0.5 * element->GetBorderAllowance(k);
      keptEdge = edge;
    }
  };
  if (column > 0) {
    if (element->IsLeftCellField()) cell.left = kept.left = raw.left - 0.5 * at(m_grid.VGridlines(), column - 1);
  } else if (element->IsLeftCellField()) {
    toBorder(0, cell.left, kept.left, outer.left, -1);
  }
  if (row > 0) cell.top = kept.top = raw.top - 0.5 * at(m_grid.HGridlines(), row - 1);
  else toBorder(1, cell.top, kept.top, outer.top, -1);
  if (lastColumn < GetColumnCount() - 1) {
    if (element->IsRightCellField()) cell.right = kept.right = raw.right + 0.5 * at(m_grid.VGridlines(), lastColumn);
  } else if (element->IsRightCellField()) {
    toBorder(2, cell.right, kept.right, outer.right, 1);
  }
  if (lastRow < GetRowCount() - 1) cell.bottom = kept.bottom = raw.bottom + 0.5 * at(m_grid.HGridlines(), lastRow);
  else toBorder(3, cell.bottom, kept.bottom, outer.bottom, 1);
  const CDRect strips[4] = {{outer.left, kept.top, raw.left, kept.bottom},
                            {kept.left, outer.top, kept.right, raw.top},
                            {raw.right, kept.top, outer.right, kept.bottom},
                            {kept.left, raw.bottom, kept.right, outer.bottom}};
  for (int k = 0; k < 4; ++k) {
    if (ext[k]) external.AddStrip(sides[k], strips[k]);
    if (!present[k] || ext[k]) sides[k] = nullptr;
  }
  return true;
}

void CZTBoxLayoutInfo::DrawCellBorders(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& outer) const {
  if (!g || !m_pBox) return;
  std::optional<CStateScope> clipped;
  for (const auto& element : m_elements) {
    if (!element->HasBorder()) continue;
    CBoxStyle styles[4];
    CBoxStyle* sides[4] = {&styles[0], &styles[1], &styles[2], &styles[3]};
    CDRect cell;
    bool clip = false;
    CExtBorderList external;
    if (!PrepareCellBorderStyles(element.get(), outer, sides, cell, clip, external)) continue;
    bool ok = true;
    if (clip && !clipped) {
      clipped.emplace(g);
      const CZTBoxStyle style(m_pBox, false);
      Gdiplus::GraphicsPath path;
      CZTShape::GetInnerGraphicPath(style.GetBoxShape(), ToRectF(m_pBox->GetBorderRect(false)), path,
                                    Gdiplus::REAL(style.GetBorderWidth()), 0);
      ok = Ok(g->SetClip(&path, Gdiplus::CombineModeIntersect));
    }
    if (!external.IsEmpty()) ok = CZTBoxStyle::DrawExtCellBorder(g, vi, m_pBox, &external) && ok;
    ok = CZTBoxStyle::DrawCellBorder(g, cell, sides, vi) && ok;
    if (!ok && vi) vi->SetDrawFailed();
  }
}

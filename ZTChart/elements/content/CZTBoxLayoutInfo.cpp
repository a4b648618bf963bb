// Laying out the content of one box: its elements in the grid of its box-content layout.
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "vlx/XChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "elements/chart/ChartSettings.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "elements/content/CItemLooks.h"
#include "elements/content/CKeptFieldValue.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/layout/BoxLayouter.h"
#include "elements/content/GridValues.h"
#include "vlx/XCast.h"

using gridvalues::at;
using gridvalues::put;

namespace {

constexpr double kPoint = 1.0 / 72;
// The room beside a gridline that has no line of its own.
constexpr double kVerticalGap = 5 * kPoint;
// The room either side of a drawn line, added to its width.
constexpr double kVerticalLineGap = 4 * kPoint;
constexpr double kHorizontalLineGap = 2 * kPoint;
// Between the box and the rows below it.
constexpr double kAddBelowHeight = 4 * kPoint;
constexpr double kSymbolRoom = 1.5;
// Parts beside the grid: the halves of the rows above and below the box.
constexpr LONG kAboveLeft = -4;
constexpr LONG kAboveRight = -3;
constexpr LONG kBelowLeft = -2;
constexpr LONG kBelowRight = -1;
// The item style's flag of a text item that shows a picture.
constexpr DWORD kPictureItem = 0x2000;

double sumBefore(std::span<const double> values, int end) {
  end = std::clamp(end, 0, static_cast<int>(values.size()));
  return std::accumulate(values.begin(), values.begin() + end, 0.0);
}

// A cell and the item's place in it, as the layout reports them.
struct ItemPlace {
  LONG row = 0;
  LONG column = 0;
  LONG columnSpan = 1;
  LONG rowSpan = 1;
  LONG index = 0;
  LONG count = 1;
};

ItemPlace placeOf(vlxl6::ILSCell* cell, vlxl6::ILSItem* item) {
  ItemPlace place;
  if (!cell) return place;
  cell->GetPosition(&place.row, &place.column);
  cell->GetSpan(&place.columnSpan, &place.rowSpan);
  place.index = item->GetIndex();
  place.count = std::max<LONG>(1, cell->GetTermCount());
  return place;
}

bool hasLine(vlxl6::ILSBoxLayout* layout, int index, bool horizontal, CLineStyle& line) {
  if (!layout) return false;
  return horizontal ? layout->GetRowSeparator(index, line) : layout->GetColumnSeparator(index, line);
}

}  // namespace

CZTBoxLayoutInfo::CZTBoxLayoutInfo() = default;
static_assert(sizeof(CZTBoxLayoutInfo) <= 200, "every box holds one, the second of its pair mostly too");
CZTBoxLayoutInfo::~CZTBoxLayoutInfo() { Clear(true); }

void CZTBoxLayoutInfo::Clear(bool deleteElements) {
  m_grid.Clear();
  if (deleteElements) m_elements.clear();
}

void CZTBoxLayoutInfo::Init6(ILayoutInfo* info, CZTBox* box, vlxl6::ILSBoxLayout* layout, CDSize& size) {
  if (!IsSubBoxLayoutInfo()) CZTLabel::m_iStLabelOrderOrigin = 0;
  m_measuredFor.valid = false;
  m_pBox = box;
  if (box) {
    size.cx = std::max({size.cx, kSymbolRoom * CZTBox::GetSymbolRectSize(estExpandCollapse).cx,
                        kSymbolRoom * CZTBox::GetSymbolRectSize(estDotReport).cx});
  }
  m_givenWidth = size.cx;
  // The empty test's reads of new elements serve their sizing below.
  CKeptFieldValue kept;
  if (!info || info->IsClearBoxElements() || !m_layout) {
    rebuildGrid(layout);
    buildElements(kept);
  }
  if (box && box->IsEmpty()) size.cx = std::max(size.cx, box->GetMinSize(box->GetZTChart() != nullptr).cx);
  setGridlines();
  GetItemBorders();
  m_boxWidth = m_boxInsideHeight = -1.0;
  m_innerExtraHeight = m_contentOffset = 0.0;
  if (!m_layout) return;
  CBoxLayouter layouter(m_layout.get(), this, info);
  layouter.calcBoxWidth(size.cx);
  layouter.calcBoxHeight(size.cy);
}

void CZTBoxLayoutInfo::rebuildGrid(vlxl6::ILSBoxLayout* layout) {
  Clear(true);
  m_layout = nullptr;
  XChPosition* position = m_pBox ? m_pBox->GetXPosition() : nullptr;
  XPtr<vlxl6::ILSBoxLayout> prepared;
  // The project's setting is the same for every box a layout prepares.
  IElementChart* chart = m_pBox ? m_pBox->GetZTChart() : nullptr;
  const bool showsHidden =
      chart ? chart->GetLayoutCache().ShowsHiddenFields(position) : vlxutils::ShowsHiddenFields(position);
  if (position && vlxutils::PrepareBoxLayout(&prepared, layout, position, showsHidden)) m_layout = prepared;
  else m_layout = XPtr<vlxl6::ILSBoxLayout>(layout);
  if (!m_layout) return;
  // The counts as the layouter reads them, so that every index it sends lies in the arrays.
  const int rows = std::max<LONG>(0, m_layout->GetCount(0, true));
  const int columns = std::max<LONG>(0, m_layout->GetCount(0, false));
  m_grid.Reset(rows, columns, static_cast<int>(m_layout->GetCount(kAboveLeft, true)),
               static_cast<int>(m_layout->GetCount(kBelowLeft, true)));
}

void CZTBoxLayoutInfo::buildElements(CKeptFieldValue& kept) {
  m_bMergedCells = false;
  if (m_pBox) m_pBox->SetEmpty(true);
  if (!m_layout) return;
  const CL6BoxLayoutStyle* layoutStyle = CItemLooks::LayoutStyle(m_layout.get(), CL6BoxLayoutStyle::M_COLUMNS);
  const bool truncateAll = layoutStyle && layoutStyle->columnMode == 0;
  // The smallest heap block holds three elements: a box's few items take it without regrowing.
  m_elements.reserve(3);
  CCellWalk walk(m_layout.get());
  while (vlxl6::ILSItem* item = walk.Next()) addElement(item, walk.GetItemCell(), truncateAll, kept);
}

void CZTBoxLayoutInfo::addElement(vlxl6::ILSItem* item, vlxl6::ILSCell* cell, bool truncateAll,
                                  CKeptFieldValue& kept) {
  const ItemPlace place = placeOf(cell, item);
  std::unique_ptr<CZTBoxElement> element;
  CZTField* field = nullptr;
  switch (item->GetItemType()) {
    case 0:
      if (auto* lsField = vlx::XCast<vlxl6::ILSField>(item)) {
        element = std::make_unique<CZTField>(this, lsField);
        field = static_cast<CZTField*>(element.get());
      }
      break;
    case -1:
      if (CItemLooks::Of(item).pictureFlags & kPictureItem)
        element = std::make_unique<CZTBoxPicture>(this, item, place.column);
      else
        element = std::make_unique<CZTLabel>(this, item, place.column);
      break;
    case -2: element = std::make_unique<CZTSubBox>(this, item, place.column); break;
    case -3: element = std::make_unique<CZTBoxPicture>(this, item, place.column); break;
    default: return;
  }
  if (!element) return;
  element->SetGridPos(place.row, place.column);
  if (field) {
    field->SetTruncate(truncateAll || (CItemLooks::Of(item).truncateFlags & CL6ItemStyle::F_TRUNCATED));
    if (m_pBox && m_pBox->IsEmpty() && !kept.IsFieldEmpty(field->GetXField())) m_pBox->SetEmpty(false);
  }
  if (!field)
    if (auto* label = vlx::XCast<CZTLabel>(element.get()); label && !label->IsPicture())
      label->SetOrder(CZTLabel::m_iStLabelOrderOrigin++);
  if (place.columnSpan > 1 || place.rowSpan > 1) {
    element->SetMerge(true);
    m_bMergedCells = true;
  }
  const bool last = place.index == place.count - 1;
  element->SetCellPlace(place.index == 0, last);
  if (field)
    field->SetOuterField(place.column == 0 && place.index == 0, last && place.column == GetColumnCount() - 1);
  m_elements.push_back(std::move(element));
}

void CZTBoxLayoutInfo::setGridlines() {
  for (std::span<double> values :
       {m_grid.ColumnWidths(), m_grid.RowHeights(), m_grid.AboveHeights(), m_grid.BelowHeights()})
    std::fill(values.begin(), values.end(), 0.0);
  CLineStyle line;
  const std::span<double> vertical = m_grid.VGridlines(), horizontal = m_grid.HGridlines();
  for (int i = 0; i < static_cast<int>(vertical.size()); ++i)
    vertical[i] = hasLine(m_layout.get(), i, false, line) ? GetLineSpace(&line, false) : kVerticalGap;
  for (int i = 0; i < static_cast<int>(horizontal.size()); ++i)
    horizontal[i] = hasLine(m_layout.get(), i, true, line) ? GetLineSpace(&line, true) : 0.0;
}

double CZTBoxLayoutInfo::GetLineSpace(const CLineStyle* line, bool horizontal) {
  if (!line) return horizontal ? 0.0 : kVerticalGap;
  return line->width + (horizontal ? kHorizontalLineGap : kVerticalLineGap);
}

CZTBoxElement* CZTBoxLayoutInfo::Find(vlxl6::ILSItem* item) const {
  for (const auto& element : m_elements)
    if (element->GetLSItem() == item) return element.get();
  return nullptr;
}

CZTSubBox* CZTBoxLayoutInfo::GetSubBox() const {
  for (const auto& element : m_elements)
    if (auto* subBox = dynamic_cast<CZTSubBox*>(element.get())) return subBox;
  return nullptr;
}

void CZTBoxLayoutInfo::ClearInitCellOrigin() {
  for (const auto& element : m_elements)
    if (auto* subBox = dynamic_cast<CZTSubBox*>(element.get())) subBox->SetInitCellOrigin(false);
}

// --- Cells ---

CDPoint CZTBoxLayoutInfo::GetCellOrigin(int row, int column) const {
  double x = sumBefore(m_grid.ColumnWidths(), column) + sumBefore(m_grid.VGridlines(), column);
  double y = sumBefore(m_grid.RowHeights(), row) + sumBefore(m_grid.HGridlines(), row);
  return {x, y};
}

CDPoint CZTBoxLayoutInfo::GetCellOriginFromZero(const CZTBoxElement* element) const {
  if (element->IsAboveOrBelow()) return {0.0, m_innerExtraHeight + m_contentOffset};
  return GetCellOrigin(element->GetGridRow(), element->GetGridCol());
}

double CZTBoxLayoutInfo::sideRowsBefore(const CZTBoxElement* element) const {
  return sumBefore(element->IsAbove() ? m_grid.AboveHeights() : m_grid.BelowHeights(), element->GetGridRow());
}

CDPoint CZTBoxLayoutInfo::GetCellOrigin(const CZTBoxElement* element, const CDPoint& area, const CDPoint& grid,
                                        const CDSize& box) const {
  if (!element->IsAboveOrBelow()) {
    const CDPoint cell = GetCellOrigin(element->GetGridRow(), element->GetGridCol());
    return {grid.x + cell.x, grid.y + m_innerExtraHeight + m_contentOffset + cell.y};
  }
  const int column = element->GetGridCol();
  const bool right = column == kAboveRight || column == kBelowRight;
  const double x = area.x + CZTShape::GetBorderWidth(m_pBox ? m_pBox->GetShapeStyle() : CBoxStyle()) + (right ? box.cx / 2 : 0.0);
  if (element->IsAbove()) return {x, area.y + sideRowsBefore(element)};
  return {x, area.y + box.cy - m_belowHeight + kAddBelowHeight + sideRowsBefore(element)};
}

bool CZTBoxLayoutInfo::cellSpan(const CZTBoxElement* element, int& columns, int& rows) const {
  vlxl6::ILSItem* item = element->GetLSItem();
  auto* cell = item ? vlx::XCast<vlxl6::ILSCell>(item->GetParent()) : nullptr;
  if (!cell) return false;
  LONG c = 1, r = 1;
  cell->GetSpan(&c, &r);
  columns = std::clamp<int>(c, 1, std::max(1, GetColumnCount() - element->GetGridCol()));
  rows = std::clamp<int>(r, 1, std::max(1, GetRowCount() - element->GetGridRow()));
  return true;
}

CDSize CZTBoxLayoutInfo::GetCellSize(const CZTBoxElement* element, const CDSize& box) const {
  if (element->IsAboveOrBelow())
    return {box.cx / 2, at(element->IsAbove() ? m_grid.AboveHeights() : m_grid.BelowHeights(), element->GetGridRow())};
  int columns = 1, rows = 1;
  if (!cellSpan(element, columns, rows)) return {};
  const int c0 = element->GetGridCol(), r0 = element->GetGridRow();
  double width = 0.0, height = 0.0;
  for (int c = c0; c < c0 + columns; ++c)
    width += at(m_grid.ColumnWidths(), c) + (c + 1 < c0 + columns ? at(m_grid.VGridlines(), c) : 0.0);
  for (int r = r0; r < r0 + rows; ++r)
    height += at(m_grid.RowHeights(), r) + (r + 1 < r0 + rows ? at(m_grid.HGridlines(), r) : 0.0);
  // An invisible gridline below the cell merges into it.
  CLineStyle line;
  const int below = r0 + rows - 1;
  if (below < GetRowCount() - 1 && hasLine(m_layout.get(), below, true, line) && line.style == LINE_NONE)
    height += at(m_grid.HGridlines(), below);
  return {width, height};
}

double CZTBoxLayoutInfo::GetCellHeight(const CZTBoxElement* element) const {
  if (element->IsAboveOrBelow())
    return at(element->IsAbove() ? m_grid.AboveHeights() : m_grid.BelowHeights(), element->GetGridRow());
  const int row = element->GetGridRow();
  const bool last = row == GetRowCount() - 1;
  return at(m_grid.RowHeights(), row) + (last && m_pBox ? m_pBox->GetControlStringSize(false) : 0.0);
}

CDPoint CZTSubBoxLayoutInfo::GetCellOrigin(const CZTBoxElement* element, const CDPoint&, const CDPoint&,
                                           const CDSize&) const {
  const CDPoint own = m_pSubBox ? m_pSubBox->GetCellOrigin() : CDPoint();
  const CDPoint cell = GetCellOriginFromZero(element);
  return {own.x + cell.x, own.y + cell.y};
}

// --- The layouter's manager ---

void CZTBoxLayoutInfo::SetColumnWidth(int column, double width) { put(m_grid.ColumnWidths(), column, width); }
double CZTBoxLayoutInfo::GetColumnWidth(int column) { return at(m_grid.ColumnWidths(), column); }
void CZTBoxLayoutInfo::SetRowHeight(int row, double height) { put(m_grid.RowHeights(), row, height); }
double CZTBoxLayoutInfo::GetRowHeight(int row) { return at(m_grid.RowHeights(), row); }

void CZTBoxLayoutInfo::SetExtraRowHeight(int row, bool above, double height) {
  put(above ? m_grid.AboveHeights() : m_grid.BelowHeights(), row, height);
}

double CZTBoxLayoutInfo::GetExtraRowHeight(int row, bool above) {
  return at(above ? m_grid.AboveHeights() : m_grid.BelowHeights(), row);
}

void CZTBoxLayoutInfo::SetAboveBelowInfo(double aboveHeight, double belowHeight, double* aboveExtra, double* belowExtra) {
  m_aboveHeight = aboveHeight;
  m_belowHeight = belowHeight;
  // Mostly no rows stand empty beside the box: then no record is made. Bit for bit, so that a box
  // without one reads what it was given.
  const auto any = [](const double* h) { return h && (std::bit_cast<uint64_t>(h[0]) | std::bit_cast<uint64_t>(h[1])) != 0; };
  if (!m_pRare && !any(aboveExtra) && !any(belowExtra)) return;
  CRare& r = rare();
  if (aboveExtra) std::copy(aboveExtra, aboveExtra + 2, r.aboveExtra);
  if (belowExtra) std::copy(belowExtra, belowExtra + 2, r.belowExtra);
}

CZTBoxLayoutInfo::CRare& CZTBoxLayoutInfo::rare() {
  if (!m_pRare) m_pRare = std::make_unique<CRare>();
  return *m_pRare;
}

double CZTBoxLayoutInfo::GetAddExternalWidth(bool) { return kVerticalGap; }
double CZTBoxLayoutInfo::GetAddBelowHeight() { return kAddBelowHeight; }
double CZTBoxLayoutInfo::GetAddAboveHeight() { return kPoint; }
double CZTBoxLayoutInfo::GetAddInsideWidth() { return sumBefore(m_grid.VGridlines(), GetColumnCount()); }
double CZTBoxLayoutInfo::GetAddInsideHeight() { return sumBefore(m_grid.HGridlines(), GetRowCount()); }
double CZTBoxLayoutInfo::GetHGridlineHeight(int row) { return at(m_grid.HGridlines(), row); }
double CZTBoxLayoutInfo::GetVGridlineWidth(int column) { return at(m_grid.VGridlines(), column); }

std::vector<double>& CZTBoxLayoutInfo::GetPeerColWidths() { return rare().peerWidths; }

void CZTBoxLayoutInfo::WidenPeerColWidths(const CZTBoxLayoutInfo& columns) {
  const std::span<const double> widths = columns.m_grid.ColumnWidths();
  std::vector<double>& peers = GetPeerColWidths();
  if (peers.size() < widths.size()) peers.resize(widths.size(), 0.0);
  for (size_t c = 0; c < widths.size(); ++c) peers[c] = std::max(peers[c], widths[c]);
}

double CZTBoxLayoutInfo::GetPeerColWidth(int index) {
  if (!m_pRare) return -1.0;
  const std::vector<double>& peers = m_pRare->peerWidths;
  return index >= 0 && index < static_cast<int>(peers.size()) ? peers[index] : -1.0;
}

// Sets the box's drill label height on the way: the label's depth beside the box, at least the mark's.
CDSize CZTBoxLayoutInfo::GetDrillLabelSize(double width, double& drillWidth) {
  drillWidth = 0.0;
  IElementChart* chart = m_pBox ? m_pBox->GetZTChart() : nullptr;
  if (!chart || !(m_pBox->IsDownDrill() || m_pBox->IsUpDrill())) return {};
  CChartStyle style;
  XPtr<XChart> xchart = chart->GetXChart();
  if (xchart) xchart->GetChartStyle(style);
  CString first, second;
  m_pBox->GetDrillLabel(m_pBox->IsUpDrill(), style, first, second);
  CTextStyle text(0x3FF);
  if (xchart) xchart->GetTextStyle(text);
  CDSize size = CChartDrawing::GetTextSize(first, text, width);
  if (!second.IsEmpty()) {
    const CDSize more = CChartDrawing::GetTextSize(second, text, width);
    size = CDSize(std::max(size.cx, more.cx), std::max(size.cy, more.cy));
  }
  const CDSize drill = chart->GetDrillSize();
  drillWidth = drill.cx;
  const auto orientation = EMapOrient(style.mapOrientation);
  const double offset = m_pBox->GetDrillLabelOffset(orientation);
  const bool across = orientation == emoTopToBottom || orientation == emoBottomToTop;
  (across ? size.cy : size.cx) += offset;
  m_pBox->SetDrillLabelHeight(std::max(across ? size.cy : size.cx, drill.cy));
  return size;
}

bool CZTBoxLayoutInfo::IsNormalOrientation() {
  int orientation = emoTopToBottom;
  if (IElementChart* chart = m_pBox ? m_pBox->GetZTChart() : nullptr) chart->MapOrientation(orientation);
  return orientation == emoTopToBottom || orientation == emoBottomToTop;
}

CDSize CZTBoxLayoutInfo::GetDottedLineAreaSize() { return m_pBox ? m_pBox->GetDottedLineAreaSize() : CDSize(); }

CDSize CZTBoxLayoutInfo::GetItemSize(vlxl6::ILSItem* item, bool& wraps, double width, ILayoutInfo* info) {
  CZTBoxElement* element = Find(item);
  if (!element) return {};
  const CDSize size = element->GetItemSize(wraps, width, info);
  element->SetNeedRecalc(wraps);
  return size;
}

double CZTBoxLayoutInfo::GetItemWidth(vlxl6::ILSItem* item) {
  CZTBoxElement* element = Find(item);
  return element ? element->GetSize().cx : 0.0;
}

double CZTBoxLayoutInfo::GetItemHeight(vlxl6::ILSItem* item) {
  CZTBoxElement* element = Find(item);
  return element ? element->GetSize().cy : 0.0;
}

void CZTBoxLayoutInfo::SetItemWidth(vlxl6::ILSItem* item, double width, const CDPoint& origin, ILayoutInfo* info) {
  CZTBoxElement* element = Find(item);
  if (!element) return;
  if (element->IsNeedRecalc()) {
    bool wraps = false;
    const CDSize size = element->GetItemSize(wraps, width, info);
    element->SetItemRect(CDRect(origin, size));
    element->SetNeedRecalc(wraps);
  } else {
    element->SetItemRect(CDRect(origin, CDSize(width, element->GetSize().cy)));
  }
}

void CZTBoxLayoutInfo::SetItemHeight(vlxl6::ILSItem* item, double height) {
  if (CZTBoxElement* element = Find(item)) element->SetItemHeight(height);
}

void CZTBoxLayoutInfo::SetItemRect(vlxl6::ILSItem* item, const CDRect& rect) {
  if (CZTBoxElement* element = Find(item)) element->SetItemRect(rect);
}

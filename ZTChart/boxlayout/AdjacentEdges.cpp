// Items on the two sides of a shared edge in a box-content layout, walked over the layout's
// grid with merged cells taken into account.
#include "ZTChart/boxlayout/AdjacentEdges.h"

#include <optional>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "vlx/XPtr.h"

using vlxl6::ILSBoxLayout;
using vlxl6::ILSCell;
using vlxl6::ILSItem;

namespace {

struct CSpan {
  LONG columns = 1;
  LONG rows = 1;
};

CSpan spanOf(ILSCell* cell) {
  CL6CellStyle style(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  if (!cell->GetStyle(&style)) return {};
  return {style.cellParam2, style.cellParam3};
}

bool isEmpty(ILSCell* cell) { return static_cast<nsLayoutBox::ICell*>(cell)->IsEmpty(); }

ILSCell* cellOf(ILSItem* item) { return dynamic_cast<ILSCell*>(item->GetParent()); }

// The outermost layout above the element.
ILSBoxLayout* topmostLayout(vlxl6::ILSInfo* info) {
  vlxl6::ILSInfo* top = info;
  for (vlxl6::ILSInfo* up = info->GetParent(); up; up = up->GetParent()) top = up;
  return dynamic_cast<ILSBoxLayout*>(top);
}

// The grid of the topmost layout: its cells by row and column, and its size.
class CGrid {
public:
  explicit CGrid(ILSBoxLayout* layout) : m_layout(layout) {
    CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_ROW_COUNT | CL6BoxLayoutStyle::M_COLUMN_COUNT);
    if (layout->GetStyle(&style)) m_rows = style.rowCount, m_columns = style.columnCount;
  }
  // No reference of its own: the layout keeps its cells.
  ILSCell* At(LONG row, LONG column) const {
    XPtr<ILSCell> cell;
    return row >= 0 && column >= 0 && m_layout->GetCell(row, column, &cell) ? cell.get() : nullptr;
  }
  LONG Rows() const { return m_rows; }
  LONG Columns() const { return m_columns; }

private:
  ILSBoxLayout* m_layout;
  LONG m_rows = 0;
  LONG m_columns = 0;
};

struct CPlace {
  LONG row = 0;
  LONG column = 0;
};

CPlace placeOf(ILSCell* cell) {
  CPlace place;
  cell->GetPosition(&place.row, &place.column);
  return place;
}

std::vector<ILSItem*> itemsOf(ILSCell* cell) {
  std::vector<ILSItem*> items;
  for (LONG i = 0;; ++i) {
    XPtr<ILSItem> item;
    if (!cell->GetItem(i, &item) || !item) return items;
    items.push_back(item.get());
  }
}

// A neighbour cell that a merge covers stands for its master.
ILSCell* shownCell(ILSCell* cell) {
  const CSpan span = spanOf(cell);
  return isEmpty(cell) && (span.columns == 0 || span.rows == 0) ? GetMasterCell(cell) : cell;
}

// Adds the neighbour's items as the edge asks: all of them, or its first or last one.
int32_t takeNeighbour(ILSCell* neighbour, std::list<ILSItem*>& into, int which) {
  neighbour = shownCell(neighbour);
  if (!neighbour) return 0;
  const std::vector<ILSItem*> items = itemsOf(neighbour);
  if (isEmpty(neighbour) || items.empty()) return kEdgeCellEmpty;
  if (which < 0) into.push_back(items.back());
  else if (which > 0) into.push_back(items.front());
  else into.insert(into.end(), items.begin(), items.end());
  return kEdgeItemsAdded;
}

int32_t sideItems(ILSItem* item, bool right, std::list<ILSItem*>& into) {
  ILSCell* cell = cellOf(item);
  if (!cell) return kEdgeItemValid;
  const LONG next = item->GetIndex() + (right ? 1 : -1);
  const std::vector<ILSItem*> beside = itemsOf(cell);
  if (next >= 0 && next < LONG(beside.size())) {
    into.push_back(beside[size_t(next)]);
    return kEdgeItemValid | kEdgeItemsAdded;
  }
  ILSBoxLayout* top = topmostLayout(cell);
  ILSCell* master = GetMasterCell(cell);
  if (!top || !master) return kEdgeItemValid;
  const CGrid grid(top);
  const CPlace at = placeOf(master);
  LONG last = at.column;
  if (right)
    for (LONG c = at.column + 1; grid.At(at.row, c) && spanOf(grid.At(at.row, c)).columns == 0; ++c) last = c;
  const LONG adjacent = right ? last + 1 : at.column - 1;
  int32_t flags = kEdgeItemValid;
  if (adjacent < 0 || adjacent >= grid.Columns()) return flags;
  for (LONG row = at.row; row < grid.Rows(); ++row) {
    ILSCell* own = grid.At(row, last);
    if (!own || (row > at.row && spanOf(own).rows != 0)) break;
    if (ILSCell* neighbour = grid.At(row, adjacent)) flags |= takeNeighbour(neighbour, into, right ? 1 : -1);
  }
  return flags;
}

int32_t endItems(ILSItem* item, bool bottom, std::list<ILSItem*>& into) {
  ILSCell* cell = cellOf(item);
  ILSCell* master = cell ? GetMasterCell(cell) : nullptr;
  ILSBoxLayout* top = cell ? topmostLayout(cell) : nullptr;
  if (!master || !top) return kEdgeItemValid;
  const CGrid grid(top);
  const CPlace at = placeOf(master);
  LONG last = at.row;
  if (bottom)
    for (LONG r = at.row + 1; grid.At(r, at.column) && spanOf(grid.At(r, at.column)).rows == 0; ++r) last = r;
  const LONG adjacent = bottom ? last + 1 : at.row - 1;
  int32_t flags = kEdgeItemValid;
  if (adjacent < 0 || adjacent >= grid.Rows()) return flags;
  const LONG edgeRow = bottom ? last : at.row;
  for (LONG column = at.column; column < grid.Columns(); ++column) {
    ILSCell* own = grid.At(edgeRow, column);
    if (!own || (column > at.column && spanOf(own).columns != 0)) break;
    if (ILSCell* neighbour = grid.At(adjacent, column)) flags |= takeNeighbour(neighbour, into, 0);
  }
  return flags;
}

std::optional<EBoxEdge> oppositeOf(EBoxEdge edge) {
  switch (edge) {
    case EDGE_LEFT: return EDGE_RIGHT;
    case EDGE_TOP: return EDGE_BOTTOM;
    case EDGE_RIGHT: return EDGE_LEFT;
    case EDGE_BOTTOM: return EDGE_TOP;
    default: return std::nullopt;
  }
}

// The fields an item keeps of an edge's border: none for an edge without one.
CBoxStyle edgeStyleOf(ILSItem* item, EBoxEdge edge) {
  CBoxStyle style(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  item->GetEdgeStyle(edge, style);
  return style;
}

}  // namespace

ILSCell* GetMasterCell(ILSCell* cell) {
  ILSBoxLayout* top = cell ? topmostLayout(cell) : nullptr;
  if (!top) return nullptr;
  const CGrid grid(top);
  // Each step moves up or left, so the walk ends at the grid's edge at the latest.
  for (CSpan span = spanOf(cell); span.columns <= 0 || span.rows <= 0; span = spanOf(cell)) {
    CPlace at = placeOf(cell);
    if (span.columns <= 0) --at.column;
    if (span.rows <= 0) --at.row;
    cell = grid.At(at.row, at.column);
    if (!cell) return nullptr;
  }
  return cell;
}

int32_t GetItemsByEdge(ILSItem* item, EBoxEdge edge, std::list<ILSItem*>* items) {
  if (!item || !items) return 0;
  switch (edge) {
    case EDGE_LEFT:
    case EDGE_RIGHT: return sideItems(item, edge == EDGE_RIGHT, *items);
    case EDGE_TOP:
    case EDGE_BOTTOM: return endItems(item, edge == EDGE_BOTTOM, *items);
    default: return kEdgeItemValid;
  }
}

bool setAdjacentEdge(ILSItem* item, EBoxEdge edge) {
  const std::optional<EBoxEdge> opposite = oppositeOf(edge);
  if (!item || !opposite) return false;
  CBoxStyle border = edgeStyleOf(item, edge);
  // Across a cell's top or bottom the items share the edge only as far as they agree on it.
  if (ILSCell* cell = cellOf(item); cell && (edge == EDGE_TOP || edge == EDGE_BOTTOM))
    for (ILSItem* mate : itemsOf(cell)) border.Intersect(edgeStyleOf(mate, edge));
  std::list<ILSItem*> adjacent;
  if (GetItemsByEdge(item, edge, &adjacent) == 0) return false;
  for (ILSItem* neighbour : adjacent) {
    const CBoxStyle theirs = edgeStyleOf(neighbour, *opposite);
    if (theirs.style == BORDER_NONE) continue;
    ILSCell* cell = cellOf(neighbour);
    const CSpan span = cell ? spanOf(cell) : CSpan();
    if (span.columns == 1 && span.rows == 1) {
      neighbour->SetEdgeStyle(*opposite, border);
    } else if (!theirs.IsEqual(border)) {
      // A merged cell's edge also borders other items: it loses its border rather than take one.
      CBoxStyle none(CBoxStyle::M_STYLE);
      none.style = BORDER_NONE;
      neighbour->SetEdgeStyle(*opposite, none);
    }
  }
  return true;
}

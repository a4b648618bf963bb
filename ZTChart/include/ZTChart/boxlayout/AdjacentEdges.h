#pragma once
// Neighbouring items of a box-content layout share their edges: the right edge of one is the
// left edge of the next, in one cell or across cells. These find the items on the other side
// of an item's edge and give them the item's border there, so that both draw one line.
#include <list>

#include "VLZtxx/records/CAuxLineStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "vlx/ILSBoxLayout.h"

// What GetItemsByEdge found, as flags.
constexpr int32_t kEdgeItemValid = 1;
constexpr int32_t kEdgeItemsAdded = 2;
constexpr int32_t kEdgeCellEmpty = 4;

// The merged cell that covers the cell (the cell itself when it covers none); null when there
// is none. No reference is added.
ZTCHART_API vlxl6::ILSCell* GetMasterCell(vlxl6::ILSCell* cell);
// Appends the items that touch the edge (left, top, right or bottom) of the item; a merged
// neighbour beside several rows or columns of the item is met, and appended, once for each.
// The items carry no reference of their own. 0 for a null item or list, else the flags above.
ZTCHART_API int32_t GetItemsByEdge(vlxl6::ILSItem* item, EBoxEdge edge, std::list<vlxl6::ILSItem*>* items);
// Gives the items beyond the edge the item's border on their side of it; a neighbour without a
// border there keeps none, and one in a merged cell that differs loses its border instead.
// False for a null item or an edge other than the four sides.
ZTCHART_API bool setAdjacentEdge(vlxl6::ILSItem* item, EBoxEdge edge);

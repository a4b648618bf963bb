#pragma once
// Borders and fills for the fields of selected boxes, as the Field Borders and Field Fill Color
// buttons give them: for borders the fields of one box that touch each other form runs, and the
// types that border a side border only the run's outer edges on that side.
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "controllers/LayoutItems.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XPtr.h"

class CZTModel;
class XProperty;

// The layout the box shows: 2 for its newer layout (flag 0x400000), 1 for its first one, -1 when
// there is none, the box follows a conditional form, or an argument is missing. The layout comes
// with a reference for the caller.
int GetBoxFieldLayout(XChPosition* position, vlxl6::ILSBoxLayout** layout);
// A copy of that layout to change, handed out with a reference, and its kind (2 or 1); -1 when
// no copy was made.
int CopyBoxFieldLayout(XChPosition* position, vlxl6::ILSBoxLayout** copy);
// The position layout record that sets the layout as the box's layout of the kind.
XPtr<XProperty> BoxFieldLayoutProperty(vlxl6::ILSBoxLayout* layout, int kind);
// The border on all four edges of the item and the matching edges of its neighbours; false when
// either is missing.
bool ApplyFieldBorderToItem(vlxl6::ILSItem* item, const CBoxStyle* border);
// The colour most edges of the items are drawn in (the lowest of equally frequent ones); black
// when no edge has a line.
COLORREF MostFrequentBorderColour(const std::vector<vlxl6::ILSItem*>& items);
// The border a type writes: no line for 0, a double one for 8, a single one otherwise.
CBoxStyle FieldBorderRecord(int type, COLORREF colour);
// Borders the outer edges of each connected run of the items (all of one layout) that the type
// selects; an edge that already has a line keeps its colour.
void BorderOuterEdges(const std::vector<vlxl6::ILSItem*>& selected, int type, const CBoxStyle& border);
// The border of the type on the items of selected boxes and fields, as one undo step of the
// model; each box's layout is written back once. False, with no step left, when no box changed.
bool ApplyFieldBorderToBoxes(CZTModel* model, const CLayoutItemMap& items, int type);
// The fill on the same items, likewise.
bool ApplyFieldFillToBoxes(CZTModel* model, const CLayoutItemMap& items, const CBackground& fill);

#pragma once
// The property kinds that each kind of engine object carries, in the order in which objects hand
// out, store, copy and compare them. Each function stores the address of a constant array through
// `ids` and returns its length; an argument without a list gives null and 0. Callers never free
// the arrays.
#include "vlx/XProperty.h"

extern "C" {
LONG XGetProjectPropIds(const EXProperty** ids, LONG ignored);
// The sub-type codes that XGetFieldCtgPropIds and XGetDrawingPropIds take.
LONG XGetFieldCtgListIds(const LONG** codes);
LONG XGetDrawingListIds(const LONG** codes);
LONG XGetFieldCtgPropIds(const EXProperty** ids, LONG category);
// The category in bits 8 to 15 of a field definition's type word.
LONG XGetFieldDefPropIds(const EXProperty** ids, LONG typeWord);
LONG XGetDrawingPropIds(const EXProperty** ids, LONG drawingType);
LONG XGetAuxLinePropIds(const EXProperty** ids, LONG ignored);
LONG XGetLegendPropIds(const EXProperty** ids, LONG item);
// -1 for the table itself, else the cell type.
LONG XGetTablePropIds(const EXProperty** ids, LONG cellType);
LONG XGetDesignPropIds(const EXProperty** ids, LONG ignored);
LONG XGetExpGroupPropIds(const EXProperty** ids, LONG ignored);
// -1 for the profile itself, else the value type of the item's field (its low byte counts).
LONG XGetProfilePropIds(const EXProperty** ids, LONG valueType);
LONG XGetIndexPropIds(const EXProperty** ids, LONG ignored);
LONG XGetIndexItemPropIds(const EXProperty** ids, LONG valueType);
LONG XGetFieldValPropIds(const EXProperty** ids, LONG ignored);
LONG XGetFieldPropIds(const EXProperty** ids, LONG valueType);
LONG XGetPositionPropIds(const EXProperty** ids, LONG positionType);
LONG XGetGroupPropIds(const EXProperty** ids, LONG ignored);
LONG XGetConnectorPropIds(const EXProperty** ids, LONG ignored);
LONG XGetChartPropIds(const EXProperty** ids, LONG ignored);
// -1 for the sub-chart, else a sub-title number 0 to 6.
LONG XGetSubChartPropIds(const EXProperty** ids, LONG subTitle);
LONG XGetBoxLayoutPropIds(const EXProperty** ids, LONG ignored);
// 1 for a label item, anything else for a field item.
LONG XGetLSItemPropIds(const EXProperty** ids, LONG itemType);
LONG XGetLSLinePropIds(const EXProperty** ids, LONG ignored);
LONG XGetRepSummaryPropIds(const EXProperty** ids, LONG ignored);
LONG XGetRepItemPropIds(const EXProperty** ids, LONG itemType);
LONG XGetReportPropIds(const EXProperty** ids, LONG ignored);
}

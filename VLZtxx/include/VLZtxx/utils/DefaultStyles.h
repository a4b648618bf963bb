#pragma once
// The standard look of report texts and of the properties of design, profile and directory
// items, the names of field schemas, design items and box levels, and the project of an object.
#include "platform/Types.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProperty.h"

class XProject;

extern "C" {
// Fills a text record (a CTextStyle) for a part of a report: the class id says which one (-11
// report, -58 grouping item, -56 selection item, -55 summary). False for any other record.
bool XGetReportDefaultStyle(vlx::CStyle* style, EXProperty kind, LONG classId);
// Fills the record of one kind of an item that shows the given field (may be null). False for a
// kind without defaults or a record of another class.
bool XGetItemDefaultStyle(vlx::CStyle* style, EXProperty kind, XChFieldDef* fieldDef);
// Never null: an empty text for a schema without a name.
const WCHAR* XGetFieldSchemaName(EFieldSchema schema, bool shortName);
// The kinds of a design item of a kind: the design-item kind and the kind itself. Always 2.
LONG XGetDesignItemPropIds(const EXProperty** ids, EXProperty kind);
const WCHAR* XGetDesignItemName(EXProperty kind, bool plural);
// -1 the groups, 0 the assistant boxes, above 0 the boxes of that level.
const WCHAR* XGetBoxLevelName(LONG level);
// The project that owns a data object, without a reference; null for anything else.
XProject* XGetProject(vlx::XObj* object);
}

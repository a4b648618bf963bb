#pragma once
// Services on formula records without a field definition around them: the result schema, the
// file versions that can hold a formula, the field definitions it depends on, the older form,
// and the stored blob of its function part.
#include <set>

#include "VLZtxx/records/CFormula6.h"
#include "vlx/XChFieldDef.h"

class CFormulaStyle;
class XProject;
class XProperty;
class XValueMap;

// The value tag of a formula argument: a field counts by its type, a money field as an amount, and
// a constant by the value it holds.
DWORD XArgumentTag(const XVariant& value);
// Whether the formula can be stored in a file of the version.
bool XCompatibleFormula(const CFormula6* formula, int version);
// The schema of the formula's result for a definition of the schema.
EFieldSchema XGetSchemaFormula(CFormula6* formula, int schema);
// Adds the field definitions the formula reaches; false when it reaches `exclude`. Each formula
// is walked once per call, so rings of formulas end.
bool XGetBasicFieldDefs(std::set<XChFieldDef*>& out, const CFormula6* formula, bool viaCondition, bool viaArguments,
                        bool recursive, const XChFieldDef* exclude);
// True when the formula never leads back to the definition.
bool XValidateFormulaBasic(CFormula6* formula, XChFieldDef* definition);
bool XConvertFormula(CFormula6* formula, const CFormulaStyle* style);
// Length 0: the size of the blob of the function part, written into the buffer when there is one.
// Otherwise reads the blob's arguments onto the record's and answers the bytes left over; -1 when
// the blob ends inside a value (what was complete is kept, the cut argument empty).
int XSerializeFormula(CFormula6* formula, char* buffer, int length, XProject* project);
// Whether function, range and arguments fit together; with correct, each failing rule repairs
// the record and the checks go on with the repaired one.
bool XValidateFormulaTypes(CFormula6* formula, bool correct);
// A new value map of `project` keyed by `keySchema` (with its format, or none) to values of
// `valueSchema`, with the source's match-case setting and every pair of it in its order, each
// with its default mark. Picture values are made again in `project` (a picture that cannot be
// made keeps the source's). Null for a source that is no formula value map or a type the map
// cannot hold.
XPtr<XValueMap> XCopyValueMapTo(const XValueMap* source, XProject* project, EFieldSchema keySchema,
                                XProperty* keyFormat, EFieldSchema valueSchema);
// Adds one pair to the value map of a "map" formula field as a file being read adds it (no undo
// step of its own). False for a field with no value map, or a pair the map does not take.
bool XAddValueMapEntry(XChFieldDef* field, const XVariant& key, const XVariant& value, bool isDefault);

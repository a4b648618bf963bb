#pragma once
// The key field of a refresh, a comparison or a merge: whether a field's values are unique in a
// chart, the field whose values repeat least, which fields a refresh touches and which source
// field types may feed which chart field types.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XChFieldDef.h"

class XChHierarchy;
class XProject;

// Calculated fields are never refreshed.
ZT5WIZARD_API bool IsFieldRefreshable(XChFieldDef* field);
ZT5WIZARD_API bool IsFieldsMappingAllowed(EFieldType source, EFieldType chart);
// Over the boxes of the hierarchy's first chart and the chart's persons without a box: false
// for a box without a value, a repeated value, a picture field or an unknown field.
ZT5WIZARD_API bool IsFieldUnique(LONG fieldId, XChHierarchy* hierarchy);
// The field with the fewest repeated values, a number field before others; -1 without a candidate.
ZT5WIZARD_API LONG GetMostUniqueField(XProject* project, XChHierarchy* hierarchy);

// The refresh key kept in the refresh information of the hierarchy the import built; -1, null or
// no change when no hierarchy carries it.
ZT5WIZARD_API LONG GetRefreshFieldId(XProject* project);
ZT5WIZARD_API void SetRefreshFieldId(XProject* project, LONG id);
ZT5WIZARD_API void GetRefreshableHierarchy(XProject* project, XChHierarchy** hierarchy);
// The same over the refreshable hierarchy; false or -1 without one.
ZT5WIZARD_API bool IsFieldUnique(LONG fieldId, XProject* project);
ZT5WIZARD_API LONG GetMostUniqueField(XProject* project);

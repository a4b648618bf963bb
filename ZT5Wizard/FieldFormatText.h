#pragma once
// A box's format description, the text of an import's "format" column, applied to the box. The
// format sheets, which stand above the import, apply it.
#include <map>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

// `fieldNames` maps lower-case field names to field ids; false when nothing could be applied.
ZT5WIZARD_API bool ApplyFormatText(XChPosition* position, const CString& text,
                                   const std::map<CString, LONG>* fieldNames);
// The same, true only when the box or one of its shown fields looks different afterwards.
ZT5WIZARD_API bool ApplyFormatTextChanged(XChPosition* position, const CString& text,
                                          const std::map<CString, LONG>* fieldNames);
// A chart format (the special text and the formats that style it) applied to the project's first
// chart; true only when the chart's name, its main sub-chart or a title looks different afterwards.
ZT5WIZARD_API bool ApplyChartFormatTextChanged(XProject* project, const CString& text, const CString& formats);

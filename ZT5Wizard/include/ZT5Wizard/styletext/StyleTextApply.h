#pragma once
// Style texts applied to a box (its frame, fill, shadows, fonts, connector and shown fields) and
// to a chart (its name and background). Every change is a project command, so it joins the
// project's update and undo like any edit.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "ZT5Wizard/styletext/StyleItems.h"
#include "ZT5Wizard/styletext/StyleWords.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

namespace styletext {

// False without a position or for an empty text; every item is applied in order, so a later
// item of a section overrides an earlier one.
ZT5WIZARD_API bool ApplyPositionStyleText(const StyleFieldNames* names, XChPosition* position, const CString& text);
// False for an unknown section.
ZT5WIZARD_API bool ApplyPositionSection(const StyleFieldNames* names, XChPosition* position, const StyleItem& item);
// Only the text's first item counts; `formats` holds the items that style it.
ZT5WIZARD_API bool ApplyChartStyleText(XProject* project, const CString& text, const CString& formats);
ZT5WIZARD_API bool ApplyChartSection(XProject* project, const CString& name, const CString& value,
                                     const CString& formats);

}  // namespace styletext

#pragma once
// A box's format description, the text of an import's "format" column, applied to the box. The
// format sheets, which stand above the import, apply it.
#include <map>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"

// `fieldNames` maps lower-case field names to field ids; false when nothing could be applied.
ZT5WIZARD_API bool ApplyFormatText(XChPosition* position, const CString& text,
                                   const std::map<CString, LONG>* fieldNames);

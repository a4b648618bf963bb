#pragma once
// Where a resizable sheet stood when it closed, kept under its name in the application profile
// as the binary entry "WindowPlacement" (the window-placement record: length 44, flags, show
// command, minimised and maximised positions, the normal rectangle; little-endian).
#include <optional>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/gdi/GdiGeometry.h"

namespace SheetPlacement {

// The rectangle stored for the sheet; none without an application, an entry or a whole record.
ZT5WIZARD_API std::optional<CRect> Load(const CString& name);
ZT5WIZARD_API void Save(const CString& name, const CRect& place);

}  // namespace SheetPlacement

#pragma once
// The one-property editors behind DoXDialogBasedProperty, by property kind.
#include <memory>

#include "ZT5Wizard/DialogBasedProp.h"

// Null for a kind without an editor.
std::unique_ptr<CDialogBasedProp> CreateDialogBasedEditor(EXProperty kind, XProperty* property, CWnd* parent);

// The number editor's caption: "Number Formats" for amounts; for money "Percentage Formats" when
// it is opened from the Define Fields grid on a percentage field, else "Money Formats".
ZT5WIZARD_API UINT AmountEditorCaption(EXProperty kind, CWnd* parent);

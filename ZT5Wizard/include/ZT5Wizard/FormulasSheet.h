#pragma once
// The sheet that edits a calculated field's formula: its function, range and operands, the
// criteria the boxes must meet and the options of the result.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/Wnd.h"

class XProperty;
class XProject;
class IConstantEdit;

// Runs the sheet over the field's formula property from the Define Fields grid (any other parent
// answers 2 at once); 1 after OK, with the property rewritten, 2 after Cancel.
ZT5WIZARD_API int DoXFormulasPropSheet(XProperty* property, CWnd* parent, XProject* project, IConstantEdit* constants);

#pragma once
// The look of a consolidation's first file given to every chart of the consolidated project whose
// fields it can match, with the constants of each scenario; dialogs of the template applier go
// over `parent`.
#include "ZT5Wizard/ZT5WizardApi.h"

class CWnd;
class XProject;

ZT5WIZARD_API void ApplyConsolidationTemplate(XProject* target, XProject* look, CWnd* parent);

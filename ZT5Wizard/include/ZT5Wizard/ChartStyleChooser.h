#pragma once
// The chooser of the multi-column branch layouts, for the program's chart-style commands.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/DrawStatusString.h"
#include "platform/Types.h"

// The chosen layout style code, or -1 when the dialog ends without OK.
ZT5WIZARD_API LONG ChooseAdvChartStl(LONG code, IDrawStatusString* status);

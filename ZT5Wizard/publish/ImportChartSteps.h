#pragma once
// The template of an import's job on the first chart; the other steps of the chart building stand
// with the import. Exported for the tests.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/output/ChartBuildingSteps.h"
#include "platform/CString.h"
#include "vlx/XProject.h"

namespace importsteps {

// The style of the template file, by its type, on the current sub-chart of the first chart of the
// first scenario; nothing without one.
ZT5WIZARD_API void ApplyTemplateToFirstChart(XProject* project, const WCHAR* path);

}  // namespace importsteps

#pragma once
// The projects a save writes when the choice designates less than a whole project: a new project
// holding the selection or the chart, with the project-wide objects the choice takes along.
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XChart;
class XSelection;

namespace vlx::files {

// Null when the copy fails or the choice refuses the project built.
XPtr<XProject> CopySelectionForSave(XSaveChoice* choice, XSelection* selection);
XPtr<XProject> CopyChartForSave(XSaveChoice* choice, XChart* chart);

}  // namespace vlx::files

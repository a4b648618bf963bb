#pragma once
// Copies at project level: emptying a project, duplicating one, and new projects made from some
// persons or from a selection. Results up to 9 mean success; -2 bad arguments, -5 a copy refused,
// 1 nothing to copy.
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XSelection.h"

// Empties the project inside one bulk update; with a source the project becomes a full copy of
// it, of file type 13 without a file path. A project cannot be its own source (-2).
int XClearProject(XProject* project, XProject* source);
// A new project that is a copy of the source, keeping its file type, template kind, product text
// and file path. On failure nothing is handed out.
int XCopyProject(XProject** out, XProject* source);
// A new project with the persons (one person, or an iterator over persons of one scenario); the
// first person sits in a new box of a new chart.
int XCopyPersons(XProject** out, vlx::XObj* persons);
// A new project with the selected boxes and what they need; the extra object's iterator names
// sub-charts copied whole.
int XCopySelection(XProject** out, XSelection* selection);
int XCopySelection2(XProject** out, XSelection* selection, vlx::XObj* extra);

class IXFieldAssigner;
class XChart;
class XChSubChart;

// Turns the box into a template of the kind its path asks for (XGetTemplateType) and writes it
// there; a path without file name and extension writes nothing. The template carries the source
// project's settings of mask 0xF80 and is handed out through out when the result is at most 9.
// -2 without an object or for an object that is not a box. The open project is left as it was.
int XSaveProjectAsTemplate(vlx::XObj* object, const WCHAR* path, XProject** out);
// Builds the sample organisation of a branch template into the project: a scenario whose chart
// takes the template's level formats and arrow settings, with nine boxes over four levels. The
// new sub-chart is handed out (null when none could be made).
void XBuildBranchSample(XProject* branchTemplate, XProject* sample, XChSubChart** subChart);
// The branch template's sample organisation drawn by the host (XBacking::GetPreview) into the
// buffer; the picture's image type, 0 for none. Without a buffer one of at least 32767 bytes is
// made (freed with free); sizeOnly asks the host for the size alone. Width and height below 1 are
// 176.
int MakeTemplatePreview(XProject* branchTemplate, BYTE** buffer, LONG* size, int* width, int* height, bool sizeOnly);

namespace vlxutils {
// Rebuilds the chart's level designs (the sub-chart's own chart when none is given) from the
// sub-chart's boxes. False when an abort (asked only with the abort check on) or a failure stopped
// it; what was written by then stays.
bool SetBoxDesigns(XChSubChart* subChart, XChart* chart, IXFieldAssigner* assigner, bool abortCheck);
}  // namespace vlxutils

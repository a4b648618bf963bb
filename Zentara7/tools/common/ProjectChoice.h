#pragma once
// What the compare and merge dialogs share to take a project from a file: the open dialog with its
// chart preview, the opening with "Can't open file", and the input dropped after a long load.
#include "platform/CString.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CWnd;
class XChartApp;

// Chooses a chart file, starting from the current path; empty when the user cancelled.
CString ChooseProjectFile(CWnd* owner, const CString& current, XChartApp* app);
// The project at the path, or none (after "Can't open file" when asked).
XPtr<XProject> OpenProjectAt(XChartApp* app, const CString& path, bool report);
// Throws away the clicks and keys that reached the dialog while it was busy.
void DiscardInput(CWnd* dialog);

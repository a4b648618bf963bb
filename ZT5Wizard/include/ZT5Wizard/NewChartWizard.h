#pragma once
// A new chart from the "New Project" dialog (blank, or a template's design without its people), or
// without a template from an import run in new-chart mode over the source the user chooses. The
// caller owns the project returned; null when the user cancelled, the import did not finish or
// the chosen file could not give a chart (the failure is reported).
#include "ZT5Wizard/ZT5WizardApi.h"

class CWnd;
class XChartApp;
class XProject;
class XZTDbMgr;

ZT5WIZARD_API XProject* DoNewChartWizard(bool fromTemplate, XZTDbMgr* db, XChartApp* app, CWnd* parent);
// A new chart consolidated from other charts: the consolidation dialog until a run makes a chart
// or the user cancels (null).
ZT5WIZARD_API XProject* DoNewChartCollaboration(XChartApp* app, CWnd* parent);

#pragma once
// A new chart from the "New Project" dialog: blank, or a template's design without its people.
// The caller owns the project returned; null when the user cancelled or the chosen file could not
// give a chart (the failure is reported). A new chart by import needs the import source dialog,
// which this build does not have: from-template false answers null.
#include "ZT5Wizard/ZT5WizardApi.h"

class CWnd;
class XChartApp;
class XProject;
class XZTDbMgr;

ZT5WIZARD_API XProject* DoNewChartWizard(bool fromTemplate, XZTDbMgr* db, XChartApp* app, CWnd* parent);

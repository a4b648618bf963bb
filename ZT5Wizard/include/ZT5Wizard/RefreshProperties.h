#pragma once
// "Refresh Properties": how a chart an import made is refreshed, seen and changed in one sheet.
#include "ZT5Wizard/ZT5WizardApi.h"

class XProject;
class XZTDbMgr;

// True when the user confirmed and the settings were stored in the project; false for a chart
// without a data source, on Cancel, and for a consolidated chart, whose properties are not here yet.
ZT5WIZARD_API bool DoXRefreshProperties(XZTDbMgr* db, XProject* project);

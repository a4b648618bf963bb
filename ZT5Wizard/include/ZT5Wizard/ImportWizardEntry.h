#pragma once
// The entry that runs an import: -1 when no source was chosen, 1 when a run without user
// interface replayed every step, 2 when it was cancelled, stopped at a step in quiet mode or the
// wizard was not shown (a step refused its source, or a batch run, where nobody would see it),
// 12325 when it ended with Finish. A run without user interface that stops at a step outside
// quiet mode shows the wizard at that step's page.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

class CImportManager;
class CWnd;
class XProject;
class XZTDbMgr;

ZT5WIZARD_API int DoXImportWizard(XZTDbMgr* db, XProject* project, CImportManager* manager, CWnd* parent,
                                  UINT selectPage, UINT unused, bool quiet);

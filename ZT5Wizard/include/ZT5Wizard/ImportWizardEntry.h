#pragma once
// The entry that runs an import: -1 when no source was chosen, 1 when a run without user
// interface replayed every step, 2 when it stopped at a step or the wizard was not shown.
// The wizard's pages are not part of this build: a run that needs them answers 2.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

class CImportManager;
class CWnd;
class XProject;
class XZTDbMgr;

ZT5WIZARD_API int DoXImportWizard(XZTDbMgr* db, XProject* project, CImportManager* manager, CWnd* parent,
                                  UINT selectPage, UINT unused, bool quiet);

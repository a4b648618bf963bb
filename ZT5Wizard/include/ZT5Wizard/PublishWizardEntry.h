#pragma once
// The one entry through which the program, the command-line runner and scheduled tasks run a
// prepared publish job.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

class CPublishManager;
class CWnd;
class XProject;
class XZTDbMgr;

// Without a user interface the job's stored settings replay through its steps: 1 when every step
// finished, 2 when one stopped and the wizard may not open, or no manager was given. Otherwise the
// publish wizard opens (on the page of the step that stopped) and its result is the answer; a
// batch run shows it to nobody and answers 2.
ZT5WIZARD_API int DoXPublishWizard(XZTDbMgr* db, XProject* project, CPublishManager* manager, CWnd* parent,
                                   UINT startPage, UINT unused, bool noWizard);

#pragma once
// The pages' buttons that open dialogs not built yet: they are shown, and disabled whenever their
// page sets its controls. Each dialog that arrives takes its button out of the table.
#include "platform/Types.h"

class CWnd;

struct CLaterDialogButton {
  UINT page;
  UINT control;
};

// Disables those of the page's buttons that the table lists.
void DisableLaterDialogButtons(CWnd& page, UINT pageId);

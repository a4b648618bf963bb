#pragma once
// The pages' controls whose dialog or step operation is not built yet: they are shown, and
// disabled whenever their page sets its controls. Each that arrives leaves the table.
#include "platform/Types.h"

class CWnd;

struct CLaterControl {
  UINT page;
  UINT control;
};

// Disables those of the page's controls that the table lists.
void DisableLaterControls(CWnd& page, UINT pageId);

#pragma once
// A refresh replays a stored import (target 100); while the main program shows its progress, the
// long loops of the hierarchy code check for an abort.
#include "ZT5Wizard/CWizardManager.h"
#include "ZT5Wizard/CRPSingleton.h"

inline bool IsRefreshRun(const CWizardManager& manager) { return static_cast<int>(manager.GetTarget()) == 100; }

inline bool IsRefreshProgress(const CWizardManager& manager) {
  return IsRefreshRun(manager) && CRPSingleton::instance().IsAvailable();
}

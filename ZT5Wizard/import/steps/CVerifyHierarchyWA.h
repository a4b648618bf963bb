#pragma once
// The hierarchy-verification step. Building the hierarchy belongs to the hierarchy code, which
// this library does not hold yet: the step only keeps its place in the run.
#include "ZT5Wizard/CWizardAction.h"

class CVerifyHierarchyWA : public CWizardAction {
public:
  using CWizardAction::CWizardAction;
};

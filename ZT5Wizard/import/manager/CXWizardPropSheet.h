#pragma once
// The sheet that shows an import's steps as wizard pages while the run has a user interface.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/PropertySheet.h"

class ZT5WIZARD_API CXWizardPropSheet : public CPropertySheet {
public:
  using CPropertySheet::CPropertySheet;
};

#pragma once
// The data-settings step: where the raw source columns become the chart's fields.
#include "ZT5Wizard/CWizardAction.h"

class CDataSettingsWA : public CWizardAction {
public:
  CDataSettingsWA(CWizardManager* manager, bool referenceMode) : CWizardAction(manager), m_referenceMode(referenceMode) {}
  bool IsReferenceMode() const { return m_referenceMode; }

private:
  bool m_referenceMode;
};

// The publish manager's hold on its sheet, which only the wizard's folder knows.
#include "ZT5Wizard/CPublishManager.h"
#include "wizard/CXWizardPropSheet.h"

void CPublishManager::RebuildWizardPages() {
  if (CXWizardPropSheet* sheet = GetWizardPropSheet()) sheet->RebuildPropSheet();
}

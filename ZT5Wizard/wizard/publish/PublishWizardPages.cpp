// The publish steps' pages and the publish manager's hold on its sheet, which only the wizard's
// folder knows.
#include "ZT5Wizard/CPublishManager.h"
#include "publish/output/CPublishOutputWA.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "publish/settings/CPublishMarginsWA.h"
#include "publish/settings/CPublishOptionsWA.h"
#include "wizard/CXWizardPropSheet.h"
#include "wizard/publish/CPbDivChartPg.h"
#include "wizard/publish/CPbMarginsPg.h"
#include "wizard/publish/CPbOptionsPg.h"
#include "wizard/publish/CPbOutputPg.h"

void CPublishManager::RebuildWizardPages() {
  if (CXWizardPropSheet* sheet = GetWizardPropSheet()) sheet->RebuildPropSheet();
}

CXWizardPage* CPublishOptionsWA::CreatePage() { return new CPbOptionsPg(m_publish); }

CXWizardPage* CPublishOutputWA::CreatePage() { return new CPbOutputPg(m_publish, this); }

CXWizardPage* CPublishDivideChartWA::CreatePage() { return new CPbDivChartPg(m_publish, this); }

CXWizardPage* CPublishMarginsWA::CreatePage() { return new CPbMarginsPg(m_publish, this); }

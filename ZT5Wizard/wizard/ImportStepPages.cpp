// The import steps' pages. The steps may not reach the wizard's folder, so their pages are made
// beside the pages.
#include "ZT5Wizard/CImportManager.h"
#include "import/steps/CChartOutputWA.h"
#include "import/steps/CDataSettingsWA.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "vlx/XProject.h"
#include "wizard/CDMChartOutput.h"
#include "wizard/CDMDataSettings.h"
#include "wizard/CDMReferenceSettings.h"
#include "wizard/CDMVerifyHierarchy.h"

CXWizardPage* CDataSettingsWA::CreatePage() {
  if (m_referenceMode) return new CDMReferenceSettings(m_import->GetXProject());
  return new CDMDataSettings(m_import->GetXProject());
}

CXWizardPage* CVerifyHierarchyWA::CreatePage() { return new CDMVerifyHierarchy(m_import->GetXProject()); }

CXWizardPage* CChartOutputWA::CreatePage() { return new CDMChartOutput(m_import->GetXProject()); }

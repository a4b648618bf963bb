#include "CSelectSheetWA.h"

#include "CDMSelectSheet.h"
#include "ZT5Wizard/CImportManager.h"

CSelectSheetWA::CSelectSheetWA(CImportManager* manager)
    : CWizardAction(manager), m_source(manager) {}

bool CSelectSheetWA::Execute() { return m_source.BuildRecords(true, nullptr); }

CXWizardPage* CSelectSheetWA::CreatePage() {
  auto* page = new CDMSelectSheet();
  page->setAction(this);
  return page;
}

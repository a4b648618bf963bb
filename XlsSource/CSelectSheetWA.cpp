#include "CSelectSheetWA.h"

#include "CActionKeepalive.h"
#include "CDMSelectSheet.h"
#include "ZT5Wizard/CImportManager.h"

CSelectSheetWA::CSelectSheetWA(CImportManager* manager)
    : CWizardAction(manager), m_source(manager) {}

bool CSelectSheetWA::Execute() {
  CActionKeepalive keepalive;
  const bool built = m_source.BuildRecords(true, m_pManager->IsNeedProgress() ? &keepalive : nullptr);
  if (keepalive.IsAborted()) {
    m_pManager->SetCanceled(true);
    return false;
  }
  return built;
}

CXWizardPage* CSelectSheetWA::CreatePage() {
  auto* page = new CDMSelectSheet();
  page->setAction(this);
  return page;
}

#include "wizard/CXImportWizard.h"

#include "ZT5Wizard/CImportManager.h"

CXImportWizard::CXImportWizard(CImportManager* manager, const WCHAR* caption, const WCHAR* name, CWnd* parent,
                               UINT selectPage)
    : CXWizardPropSheet(manager, caption, name, parent, selectPage), m_pImportManager(manager) {
  m_nWizardKind = kImportWizard;
  initPages();
}

CXImportWizard::CXImportWizard(CImportManager* manager, UINT captionId, const WCHAR* name, CWnd* parent,
                               UINT selectPage)
    : CXWizardPropSheet(manager, captionId, name, parent, selectPage), m_pImportManager(manager) {
  m_nWizardKind = kImportWizard;
  initPages();
}

#include "wizard/connection/CConnectionWizardSheet.h"

#include "import/connection/COdbcWizardData.h"
#include "wizard/connection/COdbcWizardDlgConnSimple.h"
#include "wizard/connection/COdbcWizardDlgResult.h"
#include "wizard/connection/COdbcWizardDlgSQLSimple.h"

CConnectionWizardSheet::CConnectionWizardSheet(const CString& path, EAdapterSource kind, const WCHAR* caption, CWnd* parent)
    : CHelpPropertySheet(caption, parent, 0, kHelpId) {
  SetWizardMode();
  SetSourceKind(kind, path);
}

CConnectionWizardSheet::~CConnectionWizardSheet() { ClearPages(); }

void CConnectionWizardSheet::SetSourceKind(EAdapterSource kind, const CString& path) {
  ClearPages();
  m_nSourceKind = kind;
  if (kind != kSourceOdbc) return;
  m_pData = std::make_unique<COdbcWizardData>(path);
  m_pages.push_back(std::make_unique<COdbcWizardDlgConnSimple>(*this));
  m_pages.push_back(std::make_unique<COdbcWizardDlgSQLSimple>(*this));
  m_pages.push_back(std::make_unique<COdbcWizardDlgResult>(*this));
  for (const auto& page : m_pages) AddPage(page.get());
}

void CConnectionWizardSheet::ClearPages() {
  m_pages.clear();
  m_pData.reset();
}

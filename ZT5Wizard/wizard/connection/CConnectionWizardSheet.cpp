#include "wizard/connection/CConnectionWizardSheet.h"

#include "import/connection/COdbcWizardData.h"
#include "import/connection/COracleWizardData.h"
#include "import/connection/CSQLWizardData.h"
#include "ZT5Wizard/CWizardManager.h"
#include "wizard/connection/CDMDataSourcePage.h"
#include "wizard/connection/COdbcWizardDlgConnSimple.h"
#include "wizard/connection/COdbcWizardDlgResult.h"
#include "wizard/connection/COdbcWizardDlgSQLSimple.h"
#include "wizard/connection/COracleWizardDlgConnect.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_NO_CONNECTION_WIZARD = 4026;

}  // namespace

CConnectionWizardSheet::CConnectionWizardSheet(const CString& path, EAdapterSource kind, const WCHAR* caption, CWnd* parent,
                                               CWizardManager* manager)
    : CHelpPropertySheet(caption, parent, 0, kHelpId), m_pManager(manager) {
  SetWizardMode();
  if (kind != EAdapterSource(0)) {
    SetSourceKind(kind, path);
    return;
  }
  m_pKindPage = std::make_unique<CDMDataSourcePage>(*this);
  AddPage(m_pKindPage.get());
}

CConnectionWizardSheet::~CConnectionWizardSheet() { ClearPages(true); }

bool CConnectionWizardSheet::SetSourceKind(EAdapterSource kind, const CString& path) {
  ClearPages(false);
  m_nSourceKind = kind;
  if (kind == kSourceOracle) {
    m_pData = std::make_unique<COracleWizardData>(path);
    if (!m_pData->IsClientAvailable()) {
      const char16_t* text = u"Your Oracle client software is inaccessible.\nPlease insure your Oracle client is installed "
                             u"properly and try again.";
      if (m_pManager) m_pManager->PutMessage(kMessageFatal, text, -1);
      else AfxMessageBox(text, MB_OK | MB_ICONERROR);
      m_pData.reset();
      return false;
    }
    auto connection = std::make_unique<COracleWizardDlgConnect>(*this, kind);
    m_pConnectionPage = connection.get();
    m_pages.push_back(std::move(connection));
  } else if (kind == kSourceSqlServer || kind == kSourceOleDb) {
    // The server kinds start empty: the path is not used.
    auto data = std::make_unique<CSQLWizardData>();
    data->m_bOleDb = kind == kSourceOleDb;
    m_pData = std::move(data);
    auto connection = std::make_unique<COracleWizardDlgConnect>(*this, kind);
    m_pConnectionPage = connection.get();
    m_pages.push_back(std::move(connection));
  } else if (kind == kSourceOdbc) {
    m_pData = std::make_unique<COdbcWizardData>(path);
    m_pages.push_back(std::make_unique<COdbcWizardDlgConnSimple>(*this));
  } else {
    CString text;
    AfxLoadString(IDS_NO_CONNECTION_WIZARD, text);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  m_pages.push_back(std::make_unique<COdbcWizardDlgSQLSimple>(*this));
  m_pages.push_back(std::make_unique<COdbcWizardDlgResult>(*this));
  for (const auto& page : m_pages) AddPage(page.get());
  return true;
}

void CConnectionWizardSheet::ClearPages(bool withKindPage) {
  for (const auto& page : m_pages) RemovePage(page.get());
  m_pages.clear();
  m_pConnectionPage = nullptr;
  m_pData.reset();
  if (!withKindPage || !m_pKindPage) return;
  RemovePage(m_pKindPage.get());
  m_pKindPage.reset();
}

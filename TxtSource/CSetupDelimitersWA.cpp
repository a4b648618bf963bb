#include "CSetupDelimitersWA.h"

#include <fcntl.h>
#include <unistd.h>

#include "CDMSetupDelimiters.h"
#include "TxtStrings.h"
#include "ZT5Wizard/CImportManager.h"

CSetupDelimitersWA::CSetupDelimitersWA(CImportManager* manager)
    : CWizardAction(manager), m_import(manager), m_source(manager) {}

bool CSetupDelimitersWA::Load() { return m_source.Open(m_import->GetInputSource()); }

bool CSetupDelimitersWA::CheckSource() {
  const CString& path = m_import->GetInputSource();
  if (path.IsEmpty()) return false;
  const int fd = ::open(ToUtf8(path.str()).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    m_import->PutMessage(kMessageFatal, TxtString(IDS_TXT_CANT_OPEN, path), -1);
    return false;
  }
  ::close(fd);
  return true;
}

bool CSetupDelimitersWA::Execute() {
  const int result = m_source.Import(m_import->IsNeedProgress());
  if (result != 0 && result != 1) return false;
  if (m_import->GetParamLong(1014, -1) == 0) m_source.ApplyHeaderRow();
  return true;
}

CXWizardPage* CSetupDelimitersWA::CreatePage() {
  auto* page = new CDMSetupDelimiters();
  page->setAction(this);
  return page;
}

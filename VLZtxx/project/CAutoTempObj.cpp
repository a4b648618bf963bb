#include "VLZtxx/utils/CAutoTempObj.h"

#include "vlx/XDataFactory.h"

CAutoTempObj::~CAutoTempObj() {
  if (!m_project) return;
  if (m_object)
    if (auto* factory = dynamic_cast<XDataFactory*>(m_project.get())) factory->NotifyDeleted(m_object.get());
  m_object = XPtr<XDataUnknown>();
  m_project->EndUpdate(0, false);
  m_project->SetQuietFlag(m_wasQuiet);
}

#include "tools/common/ProjectUpdateScope.h"

#include "VLZtxx/utils/DefaultStyles.h"

CProjectUpdateScope::CProjectUpdateScope(vlx::XObj* object, bool pendingSwitch, LONG extraLevels)
    : m_project(object ? XGetProject(object) : nullptr) {
  if (!m_project) return;
  m_previousSwitch = m_project->SetQuietFlag(pendingSwitch);
  m_open = m_project->GetUpdateLevel() + extraLevels;
  if (m_open != 0) m_project->BeginUpdate(0, 0, false);
}

CProjectUpdateScope::~CProjectUpdateScope() {
  if (!m_project) return;
  if (m_open != 0) m_project->EndUpdate(0, false);
  m_project->SetQuietFlag(m_previousSwitch);
}

void CProjectUpdateScope::Flush() {
  if (!m_project || m_open == 0) return;
  m_project->EndUpdate(0, false);
  m_project->BeginUpdate(0, 0, false);
}

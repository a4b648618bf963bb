#pragma once
// Held by an adapter while it writes records into the run's project: sets the project's quiet flag
// for its lifetime and restores the value it found; nests one more update only when an update is
// already open (or an extra count is given). Without a project it does nothing.
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CProjectUpdateGuard {
public:
  CProjectUpdateGuard(vlx::XObj* object, bool flag, int extraCount)
      : m_project(object ? XGetProject(object) : nullptr) {
    if (!m_project) return;
    m_previousFlag = m_project->SetQuietFlag(flag);
    m_openCount = m_project->GetUpdateLevel() + extraCount;
    if (m_openCount != 0) m_project->BeginUpdate(0, 0, false);
  }
  ~CProjectUpdateGuard() {
    if (!m_project) return;
    if (m_openCount != 0) m_project->EndUpdate(0, false);
    m_project->SetQuietFlag(m_previousFlag);
  }
  CProjectUpdateGuard(const CProjectUpdateGuard&) = delete;
  CProjectUpdateGuard& operator=(const CProjectUpdateGuard&) = delete;

private:
  XPtr<XProject> m_project;
  bool m_previousFlag = false;
  int m_openCount = 0;
};

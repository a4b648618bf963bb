#pragma once
// Puts a project into a mode for one scope and gives it back its former mode at the end.
#include "vlx/XProject.h"

class CProjectModeScope {
public:
  CProjectModeScope(XProject* project, LONG mode) : m_project(project), m_former(project ? project->SetMode(mode) : 0) {}
  ~CProjectModeScope() {
    if (m_project) m_project->SetMode(m_former);
  }
  CProjectModeScope(const CProjectModeScope&) = delete;
  CProjectModeScope& operator=(const CProjectModeScope&) = delete;

private:
  XProject* m_project;
  LONG m_former;
};

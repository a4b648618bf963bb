#pragma once
// A project mode for the length of a scope; the mode before it comes back at its end.
#include "vlx/XProject.h"

namespace ZT4 {

// Sub-chart values are taken from and given to the chart's design in this mode.
constexpr LONG kDesignMode = 2;

class CModeScope {
public:
  CModeScope(XProject* project, LONG mode) : m_project(project), m_old(project->SetMode(mode)) {}
  ~CModeScope() { m_project->SetMode(m_old); }
  CModeScope(const CModeScope&) = delete;
  CModeScope& operator=(const CModeScope&) = delete;

private:
  XProject* m_project;
  LONG m_old;
};

}  // namespace ZT4

#pragma once
// Scope guard of one update: begins it (no source, no hint, with an undo step) and ends it with
// result 0, keeping an earlier failure.
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CAutoUpdate {
public:
  // Any engine object: the project itself or an object that belongs to one.
  explicit CAutoUpdate(vlx::XObj* object) : m_project(projectOf(object)) {
    if (m_project) m_project->BeginUpdate(0, 0, true);
  }
  ~CAutoUpdate() {
    if (m_project) m_project->EndUpdate(0, false);
  }
  CAutoUpdate(const CAutoUpdate&) = delete;
  CAutoUpdate& operator=(const CAutoUpdate&) = delete;

private:
  static XProject* projectOf(vlx::XObj* object) {
    if (auto* project = vlx::XCast<XProject>(object)) return project;
    auto* chartObject = vlx::XCast<XObject>(object);
    return chartObject ? chartObject->GetProject() : nullptr;
  }

  XPtr<XProject> m_project;
};

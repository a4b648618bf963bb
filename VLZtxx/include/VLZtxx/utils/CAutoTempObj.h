#pragma once
// A scope in which a temporary data object lives inside the project without leaving a trace: the
// undo records are suspended and an update is open; at the end the held object is deleted from
// the project, the update closed and the recording setting put back.
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CAutoTempObj {
public:
  // Any object of the project; without a project the guard does nothing.
  explicit CAutoTempObj(vlx::XObj* object) : m_project(object ? XGetProject(object) : nullptr) {
    if (!m_project) return;
    m_wasQuiet = m_project->SetQuietFlag(true);
    m_project->BeginUpdate(0, 0, true);
  }
  ~CAutoTempObj();
  CAutoTempObj(const CAutoTempObj&) = delete;
  CAutoTempObj& operator=(const CAutoTempObj&) = delete;

  // The object to delete at the end of the scope (it may stay none).
  void Hold(XDataUnknown* object) { m_object = XPtr<XDataUnknown>(object); }

private:
  XPtr<XProject> m_project;
  bool m_wasQuiet = false;
  XPtr<XDataUnknown> m_object;
};

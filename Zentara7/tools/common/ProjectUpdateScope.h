#pragma once
// One project update held open around a tool's many project commands, so that their changes are
// committed and announced together, with the project's pending switch raised meanwhile.
//
// The pending switch is the one the engine raises while it drains its queue of pending items:
// the suspension of undo recording, set through XProject::SetQuietFlag (some callers call it
// SetPendingFlag).
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CProjectUpdateScope {
public:
  // Any object of the model; an object without a project gives a scope that does nothing. With
  // extra levels 0 an update is opened only when one is open already.
  CProjectUpdateScope(vlx::XObj* object, bool pendingSwitch, LONG extraLevels);
  ~CProjectUpdateScope();
  CProjectUpdateScope(const CProjectUpdateScope&) = delete;
  CProjectUpdateScope& operator=(const CProjectUpdateScope&) = delete;

  // Commits what was done so far and keeps the scope open.
  void Flush();

private:
  XPtr<XProject> m_project;
  bool m_previousSwitch = false;
  LONG m_open = 0;
};

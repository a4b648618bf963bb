#include "app/RefreshEngine.h"

#include "tools/refresh/RefreshRun.h"

bool CRefreshEngine::GetLastRefreshTime(XProject* project, double& time) { return ::GetLastRefreshTime(project, time); }

bool CRefreshEngine::Refresh(XProject* project, XPtr<XProject>& refreshed, const CString& path, bool showMessages) {
  return DoRefreshProject(m_host.GetDbMgr(), project, refreshed, path, showMessages);
}

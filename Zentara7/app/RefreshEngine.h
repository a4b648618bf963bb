#pragma once
// The refresh as the command-line runner reaches it: the time of a chart's last refresh and the
// refresh of a loaded chart in place, over the application's settings database.
#include "runner/RunnerHost.h"

class CRefreshEngine : public IRunnerRefresh {
public:
  explicit CRefreshEngine(IParamRunnerHost& host) : m_host(host) {}
  bool GetLastRefreshTime(XProject* project, double& time) override;
  bool Refresh(XProject* project, XPtr<XProject>& refreshed, const CString& path, bool showMessages) override;

private:
  IParamRunnerHost& m_host;
};

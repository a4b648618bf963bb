#pragma once
// The splits stored with a project's chart, kept across a data refresh: made before the refresh
// changes the chart, and applied again afterwards. The sub-charts whose top boxes still qualify
// stay (renamed from their naming field when it changed), the others go, and new break points
// get sub-charts of their own; the refresh's log hears of each change.
#include <map>

#include "ZT5Wizard/CSplitInfo.h"
#include "platform/CString.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class XProject;
namespace Refresh {
class IRefreshEventLogger;
}

class CStoredSplits {
public:
  CStoredSplits(Refresh::IRefreshEventLogger* log, XProject* project);
  bool HasSettings(XChSubChart* subChart) const;
  void Reapply();

private:
  void Resplit(XChart* chart, const CSplitInfo& settings);
  // The new sub-chart's name: from the naming field, else numbered by the chart's sub-charts.
  CString NameFor(XChart* chart, const CString& fromField) const;
  void Rename(XChart* chart, XChSubChart* subChart, const CString& name);

  Refresh::IRefreshEventLogger* m_log;
  XPtr<XProject> m_project;
  // By the sub-chart's key, which a refresh keeps when it rebuilds the chart.
  std::map<LONGLONG, CSplitInfo> m_kept;
};

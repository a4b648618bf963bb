#include "document/DataRefresh.h"

#include <vector>

#include "ZT5Wizard/RefreshInfo.h"
#include "platform/CString.h"
#include "vlx/XProject.h"

// The chart an import made is the hierarchy that carries its record, whichever hierarchy the
// project shows: a chart the command line imported has none shown.
bool IsProjectRefreshable(XProject* project) {
  if (!project) return false;
  std::vector<BYTE> record;
  CString source, adapter;
  return StampedHierarchy(project, &record) && ReadRefreshInfo(record, &source, &adapter) && !adapter.IsEmpty();
}

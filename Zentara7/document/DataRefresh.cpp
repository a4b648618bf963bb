#include "document/DataRefresh.h"

#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "platform/CString.h"
#include "vlx/XProject.h"

bool IsProjectRefreshable(XProject* project) {
  if (!project) return false;
  CProjectFileInfo info;
  project->GetInfo(info, CProjectFileInfo::kMaskKeys);
  // The key's high half is the class, its low half the hierarchy's number.
  if (info.key1 == -1 && info.key2 == -1) return false;
  if (!project->FindObject(info.key1, info.key2)) return false;
  std::vector<BYTE> record;
  CString source, adapter;
  return StampedHierarchy(project, &record) && ReadRefreshInfo(record, &source, &adapter) && !adapter.IsEmpty();
}

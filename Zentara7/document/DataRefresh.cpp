#include "document/DataRefresh.h"

#include "VLZtxx/CProjectFileInfo.h"
#include "vlx/XProject.h"

bool CanRefreshFromSource(XProject* project) {
  if (!project) return false;
  CProjectFileInfo info;
  project->GetInfo(info, CProjectFileInfo::kMaskKeys);
  // The key's high half is the class, its low half the hierarchy's number.
  if (info.key1 == -1 && info.key2 == -1) return false;
  return project->FindObject(info.key1, info.key2) != nullptr;
}

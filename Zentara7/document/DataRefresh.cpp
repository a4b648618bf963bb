#include "document/DataRefresh.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTDatabase/ZTRecords.h"
#include "platform/CString.h"
#include "vlx/XProject.h"

namespace {

constexpr short kImportShortcut = 100;
constexpr size_t kImportTimeOffset = 8;

}  // namespace

// The chart an import made is the hierarchy that carries its record, whichever hierarchy the
// project shows: a chart the command line imported has none shown.
bool IsProjectRefreshable(XProject* project, XZTDbMgr* database) {
  if (!project) return false;
  std::vector<BYTE> record;
  CString source, adapter;
  if (!StampedHierarchy(project, &record) || !ReadRefreshInfo(record, &source, &adapter)) return false;
  int32_t shortcutId = -1;
  double imported = 0;
  std::memcpy(&shortcutId, record.data(), sizeof shortcutId);
  std::memcpy(&imported, record.data() + kImportTimeOffset, sizeof imported);
  if (shortcutId == -1) return !adapter.IsEmpty();
  ShortcutsRecord shortcut;
  return database && database->GetShortcutRecord(shortcut, shortcutId) && shortcut.m_Target == kImportShortcut &&
         shortcut.m_DateValid && shortcut.m_Date.value == imported;
}

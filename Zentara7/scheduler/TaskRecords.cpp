#include "scheduler/TaskRecords.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/gdi/ResourceImages.h"
#include "scheduler/SchedulerStrings.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kProgramIcon = 128;
constexpr int kAscendingMark = 5, kDescendingMark = 6;
// The import record of a chart: its shortcut id, then the time of its import or last refresh.
constexpr size_t kImportIdOffset = 0, kImportTimeOffset = 8;

int LastSeparator(const CString& path) { return std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/')); }

// The import information that a chart carries, from the chart read whole.
void ReadImportInformation(const CString& path, ProjectInfoEntry& entry) {
  XPtr<XProject> project;
  if (XOpenProjectFile(&project, AfxGetChartApp(), path.GetString(), EFileType(-1), ETemplateType(-1)) != 0 || !project)
    return;
  std::vector<BYTE> record;
  if (!StampedHierarchy(project.get(), &record) || !ReadRefreshInfo(record, &entry.dataSource, &entry.adapter)) return;
  int32_t id = -1;
  std::memcpy(&id, record.data() + kImportIdOffset, sizeof id);
  std::memcpy(&entry.importDate, record.data() + kImportTimeOffset, sizeof entry.importDate);
  entry.importRecordId = id;
  entry.hasImport = true;
}

void AddProgramIcon(CImageList& list, int side, int count) {
  HICON icon = LoadImage(nullptr, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, side, side, LR_DEFAULTCOLOR);
  for (int i = 0; i < count; ++i) list.Add(icon);
  DestroyIcon(icon);
}

}  // namespace

bool IsPublishShortcut(const ShortcutsRecord& record) { return record.m_Target >= 2 && record.m_Target <= 9; }

TaskType TaskTypeOf(const ShortcutsRecord& record) {
  if (IsPublishShortcut(record)) return PublishTask;
  if (record.m_Target == kPushShortcut) return PushTask;
  if (record.m_Target == kRefreshableChart) return RefreshTask;
  return NoTaskType;
}

CString GetFileNamePart(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

CString GetFolderPart(const CString& path) {
  const int at = LastSeparator(path);
  return at > 0 ? path.Left(at) : path;
}

bool FileExists(const CString& path) {
  struct stat info {};
  return !path.IsEmpty() && ::stat(ToUtf8(path.str()).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ShortcutsListData::ShortcutsListData() = default;

ShortcutsListData::~ShortcutsListData() = default;

void ShortcutsListData::CreateImageLists() {
  LinkSchedulerResources();
  m_smallImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 6);
  m_largeImages.Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 6);
  m_statusImages.Create(IDB_TASK_STATUS, 16, 5, 0xFFFFFF);
  AddProgramIcon(m_smallImages, 16, 1);
  // The sort marks keep the indexes of both lists alike.
  for (int mark : {kAscendingMark, kDescendingMark})
    if (const QImage* picture = m_statusImages.GetImage(mark)) {
      HICON icon = CreateIconFromPicture(*picture);
      m_smallImages.Add(icon);
      DestroyIcon(icon);
    }
  AddProgramIcon(m_largeImages, 32, 3);
}

int ShortcutsListData::GetIconIndex(const CString& extension) {
  if (const auto known = m_icons.find(extension); known != m_icons.end()) return known->second;
  CIcon* large = nullptr;
  CIcon* small = nullptr;
  int index = 0;
  if (ExGetIconForExt(extension.GetString(), &large, &small) == 2 && large && small) {
    m_largeImages.Add(large);
    index = std::max(m_smallImages.Add(small), 0);
  }
  DestroyIcon(large);
  DestroyIcon(small);
  m_icons.emplace(extension, index);
  return index;
}

int ShortcutsListData::GetFileInfo(const CString& path, ProjectInfoEntry*& entry) {
  entry = nullptr;
  if (const auto known = m_info.find(path); known != m_info.end()) {
    entry = known->second.get();
    return 0;
  }
  CProjectFileInfo info;
  const int result = XGetProjectFileInfo(&info, path.GetString(), CProjectFileInfo::kMaskVersion |
                                                                     CProjectFileInfo::kMaskKeys |
                                                                     CProjectFileInfo::kMaskThirdKey);
  if (result != 0) return result;
  if (info.flags & ProjectInfoEntry::kMissing) return kInfoMissing;
  if (!(info.flags & ProjectInfoEntry::kReadable)) return kInfoUnreadable;
  auto made = std::make_unique<ProjectInfoEntry>();
  made->flags = info.flags;
  made->boxCount = info.key3;
  if (!(info.flags & ProjectInfoEntry::kProtected)) ReadImportInformation(path, *made);
  entry = m_info.emplace(path, std::move(made)).first->second.get();
  return 0;
}

int ShortcutsListData::CanSchedule(const CString& path) {
  ProjectInfoEntry* entry = nullptr;
  if (const int result = GetFileInfo(path, entry); result != 0) return result;
  return (entry->flags & ProjectInfoEntry::kProtected) ? 0 : 1;
}

int ShortcutsListData::IsNotRefreshable(const CString& path) {
  ProjectInfoEntry* entry = nullptr;
  if (const int result = GetFileInfo(path, entry); result != 0) return result;
  if (!entry->hasImport) return 1;
  if (entry->checked) return entry->refreshable ? 0 : 1;
  if (entry->importRecordId == -1) {
    if (entry->adapter.IsEmpty()) return 1;
    if (entry->dataSource.IsEmpty() && entry->adapter != u"Collaboration") return 1;
    entry->checked = entry->refreshable = true;
    entry->record.m_Target = kRefreshableChart;
    entry->record.m_InputSourceName = entry->dataSource;
    entry->record.m_Adapter = entry->adapter;
    return 0;
  }
  if (!m_database) return 1;
  const bool found = m_database->GetShortcutRecord(entry->record, entry->importRecordId);
  entry->checked = true;
  entry->refreshable = found && entry->record.m_Date.value == entry->importDate;
  return entry->refreshable ? 0 : 1;
}

CString ShortcutsListData::GetDataSource(const CString& path) {
  if (IsNotRefreshable(path) != 0) return {};
  return m_info.find(path)->second->record.m_InputSourceName;
}

LONG ShortcutsListData::GetBoxCount(const CString& path) {
  ProjectInfoEntry* entry = nullptr;
  return GetFileInfo(path, entry) == 0 ? entry->boxCount : -1;
}

double ShortcutsListData::GetLastUpdate(const CString& path) {
  ProjectInfoEntry* entry = nullptr;
  return GetFileInfo(path, entry) == 0 ? entry->importDate : 0;
}

CString ShortcutsListData::FormatBoxCount(const CString& path) {
  const LONG count = GetBoxCount(path);
  return count < 0 ? CString() : FromUtf8(std::to_string(count));
}

ShortcutsRecord ShortcutsListData::MakeRefreshableRecord(const CString& path) {
  ShortcutsRecord record;
  record.m_ID = record.m_UserID = record.m_TemplateID = -1;
  record.m_Target = kRefreshableChart;
  record.m_OutputSourceName = path;
  record.m_InputSourceName = GetDataSource(path);
  record.m_Date.value = GetLastUpdate(path);
  return record;
}

void ShortcutsListData::RemoveShortcut(ShortcutsRecord* record) {
  for (auto it = m_shortcuts.begin(); it != m_shortcuts.end(); ++it)
    if (it->get() == record) {
      // Tasks keep their pointer: the row moves into the removed list as it is.
      m_shortcuts.MoveTo(it, m_removed);
      break;
    }
}

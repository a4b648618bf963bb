#pragma once
// What the scheduler's dialogs share: the kinds of shortcut, one automation task (`XTask`), and
// the shortcut data set with its caches of chart-file information and of file-type icons.
//
// Shortcut kinds by Target: 2 to 9 publish, 11 push, 20 to 99 another family (never shown), 100 a
// refreshable chart made in memory from a chart file (OutputSourceName the chart, InputSourceName
// its data source, Date its last update, the ids -1), -1 the placeholder of a task whose shortcut
// no longer exists.
#include <map>
#include <memory>
#include <vector>

#include "ZTDatabase/ZTRecords.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/ImageList.h"

class CAutoTask;
class XZTDbMgr;

enum TaskStatus : int32_t { NotStarted = 0, RunningOrUnknown = 1, CouldNotStart = 2, Failed = 3, Success = 4 };
enum TaskType : int { NoTaskType = 0, PublishTask = 1, RefreshTask = 2, PushTask = 3 };

constexpr short kPushShortcut = 11;
constexpr short kRefreshableChart = 100;
constexpr short kMissingShortcut = -1;

bool IsPublishShortcut(const ShortcutsRecord& record);
// The type a shortcut's Target shows; NoTaskType for the other families and the placeholder.
TaskType TaskTypeOf(const ShortcutsRecord& record);

// The text after the last "\" or "/" (all of it without one); the text before it (all of it when
// it stands at the start or nowhere).
CString GetFileNamePart(const CString& path);
CString GetFolderPart(const CString& path);
bool FileExists(const CString& path);

struct XTask {
  XTask() = default;
  XTask(const XTask&) = default;
  XTask& operator=(const XTask&) = default;

  CString GetInputPath() const { return shortcut ? shortcut->m_InputSourceName : CString(); }
  CString GetOutputPath() const { return shortcut ? shortcut->m_OutputSourceName : CString(); }

  int32_t number = 0;
  int32_t status = RunningOrUnknown;
  bool quiet = false;
  // Owned by the shortcut data, never by the task.
  ShortcutsRecord* shortcut = nullptr;
  CString name;
  CString inputOverride, outputOverride;
  // The task's unit files; shared by the copies of the task.
  std::shared_ptr<CAutoTask> task;
  bool refreshFirst = false;
  bool refreshToTemp = false;
  bool wrongApplication = false;
  bool topRecord = false;
  std::vector<BYTE> topRecordPath;
  uint32_t topRecordId = 0;
};

// What a chart file tells of itself: its access flags, whether it carries import information,
// its box count, and the import's record id, date, data source and adapter. The refresh test is
// made once (checked) and its outcome kept (refreshable); `record` receives the import record.
struct ProjectInfoEntry {
  static constexpr DWORD kMissing = 1, kReadable = 4, kProtected = 16;

  DWORD flags = kMissing;
  bool hasImport = false;
  LONG boxCount = -1;
  LONG importRecordId = -1;
  double importDate = 0;
  CString dataSource;
  CString adapter;
  bool checked = false;
  bool refreshable = false;
  ShortcutsRecord record;
};

// Result codes of an information lookup besides the reader's own.
constexpr int kInfoMissing = 101, kInfoUnreadable = 104;

class ShortcutsListData {
public:
  ShortcutsListData();
  virtual ~ShortcutsListData();
  ShortcutsListData(const ShortcutsListData&) = delete;
  ShortcutsListData& operator=(const ShortcutsListData&) = delete;

  // The small and large lists (the program icon and the two sort marks, three program icons)
  // and the status list (the five statuses, then the ascending and descending marks).
  void CreateImageLists();
  // The image of the file type's icon in both lists (they stay in step); 0 without one.
  int GetIconIndex(const CString& extension);
  // 0 and the cached entry, or the lookup's error code.
  int GetFileInfo(const CString& path, ProjectInfoEntry*& entry);
  // 1 when the file may be scheduled, 0 when it is protected, the lookup's code otherwise.
  int CanSchedule(const CString& path);
  // 0 when the chart can be refreshed.
  int IsNotRefreshable(const CString& path);
  CString GetDataSource(const CString& path);
  LONG GetBoxCount(const CString& path);
  double GetLastUpdate(const CString& path);
  // The box count in decimal; empty when it is not known.
  CString FormatBoxCount(const CString& path);
  // A refreshable-chart record of the path: its data source and last update.
  ShortcutsRecord MakeRefreshableRecord(const CString& path);
  // Moves the record into the removed list, where tasks may still point at it.
  void RemoveShortcut(ShortcutsRecord* record);

  ShortcutsList& Shortcuts() { return m_shortcuts; }
  ShortcutsList& Removed() { return m_removed; }
  CImageList& SmallImages() { return m_smallImages; }
  CImageList& LargeImages() { return m_largeImages; }
  CImageList& StatusImages() { return m_statusImages; }

  // The settings database the refresh test reads the import records from; the application's
  // when none is set.
  void SetDatabase(XZTDbMgr* database) { m_database = database; }

private:
  struct NoCaseLess {
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
  };
  XZTDbMgr* Database() const;

  std::map<CString, std::unique_ptr<ProjectInfoEntry>, NoCaseLess> m_info;
  std::map<CString, int, NoCaseLess> m_icons;
  CImageList m_smallImages, m_largeImages, m_statusImages;
  ShortcutsList m_shortcuts;
  ShortcutsList m_removed;
  XZTDbMgr* m_database = nullptr;
};

#include "ZTViewCtrl/FileWatch.h"

#include <sys/stat.h>

#include <QFileSystemWatcher>

#include "platform/ui/Frame.h"
#include "platform/ui/Messages.h"

namespace {

QString ToQ(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

// The file's last-write time in nanoseconds; false when it cannot be read.
bool LastWrite(const CString& path, int64_t& time) {
  struct stat info {};
  if (::stat(ToUtf8(path.str()).c_str(), &info) != 0) return false;
  time = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

// The folder of a path, without its trailing "/" (the root keeps it).
CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind(u'/');
  if (slash < 0) return CString(u".");
  CString folder = path.Left(slash);
  while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == u'/') folder = folder.Left(folder.GetLength() - 1);
  return folder.IsEmpty() ? CString(u"/") : folder;
}

bool IsFolderPath(const CString& path) { return !path.IsEmpty() && path[path.GetLength() - 1] == u'/'; }

}  // namespace

CFileWatch::CFileWatch() = default;

CFileWatch::~CFileWatch() = default;

UINT CFileWatch::GetNotifyMessage() {
  static const UINT message = RegisterWindowMessage(u"FileWatchNotify");
  return message;
}

size_t CFileWatch::GetFolderCount() const { return m_watcher ? size_t(m_watcher->directories().size()) : 0; }

long CFileWatch::AddWatchItem(const WCHAR* path, HWND window, CDocument* document, BOOL, DWORD userValue) {
  if (!path || !*path) return 0;
  FILEWATCHITEM item;
  item.path = path;
  item.folder = FolderOf(item.path);
  item.document = document;
  item.window = window;
  item.userValue = userValue;
  const bool folderItem = IsFolderPath(item.path);
  if (!folderItem && !LastWrite(item.path, item.lastWrite)) return 0;
  GetNotifyMessage();
  if (!m_watcher) {
    m_watcher = std::make_unique<QFileSystemWatcher>();
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged,
                     [this](const QString& folder) { OnChanged(CString(reinterpret_cast<const WCHAR*>(folder.utf16()), int(folder.size()))); });
    // A file written in place changes no folder entry: its own watch tells.
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, [this](const QString& file) {
      OnChanged(FolderOf(CString(reinterpret_cast<const WCHAR*>(file.utf16()), int(file.size()))));
    });
  }
  const QString folder = ToQ(item.folder);
  if (!m_watcher->directories().contains(folder) && !m_watcher->addPath(folder)) return 0;
  if (!folderItem && !m_watcher->files().contains(ToQ(item.path))) m_watcher->addPath(ToQ(item.path));
  const long id = m_nextId++;
  m_items.emplace(id, std::move(item));
  return id;
}

void CFileWatch::Forget(std::map<long, FILEWATCHITEM>::iterator item) {
  const CString folder = item->second.folder, path = item->second.path;
  m_items.erase(item);
  bool folderUsed = false, fileUsed = false;
  for (const auto& [id, other] : m_items) {
    folderUsed |= other.folder == folder;
    fileUsed |= other.path == path;
  }
  if (!m_watcher) return;
  if (!fileUsed && !IsFolderPath(path)) m_watcher->removePath(ToQ(path));
  if (!folderUsed) m_watcher->removePath(ToQ(folder));
}

void CFileWatch::RemoveByHITM(long id) {
  if (auto item = m_items.find(id); item != m_items.end()) Forget(item);
  if (m_items.empty()) m_watcher.reset();
}

void CFileWatch::RemoveByHWND(HWND window) {
  for (auto item = m_items.begin(); item != m_items.end();) {
    auto next = std::next(item);
    if (item->second.window == window) Forget(item);
    item = next;
  }
  if (m_items.empty()) m_watcher.reset();
}

void CFileWatch::OnChanged(const CString& folder) {
  for (auto& [id, item] : m_items) {
    if (item.folder != folder) continue;
    int64_t time = 0;
    const bool folderItem = IsFolderPath(item.path);
    if (!folderItem) {
      if (!LastWrite(item.path, time) || time == item.lastWrite) continue;
      // A file replaced by a rename is a new file to the desktop's watch.
      if (!m_watcher->files().contains(ToQ(item.path))) m_watcher->addPath(ToQ(item.path));
    }
    CWnd* target = nullptr;
    if (item.document && !item.document->GetViews().empty())
      target = item.document->GetViews().front();
    else if (item.window)
      target = CWnd::FromHandle(item.window);
    if (!target || !target->GetSafeHwnd()) continue;
    item.lastWrite = time;
    target->PostMessage(GetNotifyMessage(), WPARAM(item.userValue), reinterpret_cast<LPARAM>(item.path.GetString()));
  }
}

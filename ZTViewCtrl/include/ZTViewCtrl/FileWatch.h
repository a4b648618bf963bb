#pragma once
// Tells windows that a file they show changed on disk: each watch names a file (or a folder, with
// a trailing "/", where every change counts), the window or document to tell and a value of the
// caller's. A change of a watched file's last-write time posts the registered message
// "FileWatchNotify" to the document's first view, else to the window: wParam the value, lParam
// the watched path (a WCHAR text kept by the watch while it stays registered).
//
// The desktop's file notifications (QFileSystemWatcher) reach the watcher on the user-interface
// thread, where watches are added and removed. Paths are compared as the file system does, with
// their letter case; a watch of a subtree watches the folder itself.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

class CDocument;
class QFileSystemWatcher;
class QWidget;
using HWND = QWidget*;

struct FILEWATCHITEM {
  CString path;
  CString folder;
  // The last-write time seen, in nanoseconds; 0 for a folder.
  int64_t lastWrite = 0;
  CDocument* document = nullptr;
  HWND window = nullptr;
  DWORD userValue = 0;
};

class CFileWatch {
public:
  CFileWatch();
  ~CFileWatch();
  CFileWatch(const CFileWatch&) = delete;
  CFileWatch& operator=(const CFileWatch&) = delete;

  // The watch's id, or 0 when the file's time cannot be read or its folder cannot be watched.
  long AddWatchItem(const WCHAR* path, HWND window, CDocument* document, BOOL watchSubtree, DWORD userValue);
  void RemoveByHITM(long id);
  void RemoveByHWND(HWND window);

  static UINT GetNotifyMessage();
  // The folders watched now, for the tests.
  size_t GetFolderCount() const;

private:
  void OnChanged(const CString& folder);
  void Forget(std::map<long, FILEWATCHITEM>::iterator item);

  std::unique_ptr<QFileSystemWatcher> m_watcher;
  std::map<long, FILEWATCHITEM> m_items;
  long m_nextId = 1;
};

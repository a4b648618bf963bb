#pragma once
// The pictures of a project: it makes them through the project's picture store (the empty picture,
// id 0), each inside one update so that a new record is filed with the caller's step; it runs the
// passes over the project's data that embed and collect pictures; and it holds the finished
// downloads that wait for the next commit.
#include <atomic>
#include <list>
#include <vector>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "vlx/IPUPicture.h"
#include "vlx/XPtr.h"

class IZtImgFilter;

namespace vlx {

class CDataCacher;
class CProject;

// A downloaded picture waiting for the next commit. Its completion runs on the user-interface
// thread, after the queue has been taken over and with no lock held.
class XPendingItem : public virtual XObj {
public:
  virtual void CompletePending() = 0;
};

class CProjectPictures {
public:
  CProjectPictures(CProject& project, CDataCacher& cacher) : m_project(project), m_cacher(cacher) {}

  bool GetStore(vlxpu::IPUPicture** store);
  bool FromFile(vlxpu::IPUPicture** picture, const WCHAR* path, LONG flags);
  bool FromData(vlxpu::IPUPicture** picture, LONG format, DWORD size, const void* data);
  // The bitmap's sizes are checked against the buffer first; a bitmap that does not hold together
  // makes no picture.
  bool FromDib(vlxpu::IPUPicture** picture, DWORD size, const void* dib);
  // A stored picture keeps its name in the copy; files and addresses are shared by their text.
  bool Copy(vlxpu::IPUPicture** picture, vlxpu::IPUPicture* source);

  // Files and addresses become pictures stored in the project, one per source; what could not be
  // read (addresses only while downloads are enabled) keeps its reference and its source is
  // handed back.
  std::vector<CString> EmbedAll();
  // The filter of the picture interface's operation of the same name.
  IZtImgFilter* CollectInUse(LONG mode, LONG fieldId);

  // Queues a finished download; callable from any thread.
  void Queue(XPendingItem* item);
  bool HasPending() const { return m_pendingCount.load() > 0; }
  // Takes the queue over and completes each item quietly: the commit files no undo record for it.
  void CompletePending();
  void ForgetPending();

private:
  // Runs make(store, out) inside one update.
  template <class Make>
  bool make(vlxpu::IPUPicture** out, Make&& make);

  CProject& m_project;
  CDataCacher& m_cacher;
  // Filled from any thread under the lock, drained by the commit.
  CCriticalSection m_pendingLock;
  std::list<XPtr<XPendingItem>> m_pending;
  std::atomic<LONG> m_pendingCount{0};
};

}  // namespace vlx

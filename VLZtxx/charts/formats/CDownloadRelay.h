#pragma once
// Passes the image provider's download notifications on to the project's listener. Notifications
// that arrive on the project's own thread go through at once; those from another thread are only
// queued, and Deliver hands them on from the project's thread, so no listener touches project
// data from elsewhere. Images whose download ended wait in the pending list until their update.
#include <deque>
#include <thread>
#include <vector>

#include "platform/Sync.h"
#include "vlx/IPUImageProvider.h"

namespace vlx {

class CDownloadRelay final : public vlxpu::IPUDownloadNotify {
public:
  CDownloadRelay() : m_owner(std::this_thread::get_id()) {}

  void notifyStartBinding(IZtImage* image) override;
  void notifyDownloaded(IZtImage* image, bool ok) override;
  void failedStopBinding(IZtImage* image, HRESULT code, const CString& url, const CString& error) override;
  void notifyUpdated(IZtImage* image) override;

  // Not owned; null drops what arrives from then on.
  void SetListener(vlxpu::IPUDownloadNotify* listener);
  // On the project's thread: the queued notifications, in arrival order.
  void Deliver();
  // Forgets the queue and the pending list.
  void Clear();
  // How often the image stands in the pending list.
  size_t PendingCount(IZtImage* image);

private:
  enum class EKind { kStart, kDownloaded, kFailed, kUpdated };
  struct Event {
    EKind kind;
    IZtImage* image;
    bool ok;
    HRESULT code;
    CString url;
    CString error;
  };

  void arrive(Event event);
  void pass(const Event& event);

  const std::thread::id m_owner;
  CCriticalSection m_section;
  vlxpu::IPUDownloadNotify* m_listener = nullptr;
  std::deque<Event> m_queue;
  std::vector<IZtImage*> m_pending;
};

}  // namespace vlx

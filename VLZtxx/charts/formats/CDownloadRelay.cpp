#include "charts/formats/CDownloadRelay.h"

#include <algorithm>

namespace vlx {

void CDownloadRelay::notifyStartBinding(IZtImage* image) { arrive({EKind::kStart, image, true, 0, CString(), CString()}); }

// The listener learns the real outcome.
void CDownloadRelay::notifyDownloaded(IZtImage* image, bool ok) { arrive({EKind::kDownloaded, image, ok, 0, CString(), CString()}); }

void CDownloadRelay::failedStopBinding(IZtImage* image, HRESULT code, const CString& url, const CString& error) {
  arrive({EKind::kFailed, image, false, code, url, error});
}

void CDownloadRelay::notifyUpdated(IZtImage* image) { arrive({EKind::kUpdated, image, true, 0, CString(), CString()}); }

void CDownloadRelay::arrive(Event event) {
  CSingleLock lock(m_section);
  if (event.kind == EKind::kDownloaded || event.kind == EKind::kFailed) m_pending.push_back(event.image);
  if (event.kind == EKind::kUpdated) std::erase(m_pending, event.image);
  if (!m_listener) return;
  const bool own = std::this_thread::get_id() == m_owner;
  m_queue.push_back(std::move(event));
  if (own) Deliver();
}

void CDownloadRelay::Deliver() {
  if (std::this_thread::get_id() != m_owner) return;
  CSingleLock lock(m_section);
  while (!m_queue.empty()) {
    const Event event = std::move(m_queue.front());
    m_queue.pop_front();
    pass(event);
  }
}

// Whatever the listener throws ends that notification only.
void CDownloadRelay::pass(const Event& event) {
  if (!m_listener) return;
  try {
    switch (event.kind) {
      case EKind::kStart: m_listener->notifyStartBinding(event.image); break;
      case EKind::kDownloaded: m_listener->notifyDownloaded(event.image, event.ok); break;
      case EKind::kFailed: m_listener->failedStopBinding(event.image, event.code, event.url, event.error); break;
      case EKind::kUpdated: m_listener->notifyUpdated(event.image); break;
    }
  } catch (...) {
  }
}

void CDownloadRelay::SetListener(vlxpu::IPUDownloadNotify* listener) {
  CSingleLock lock(m_section);
  m_listener = listener;
  if (!listener) m_queue.clear();
}

void CDownloadRelay::Clear() {
  CSingleLock lock(m_section);
  m_queue.clear();
  m_pending.clear();
}

size_t CDownloadRelay::PendingCount(IZtImage* image) {
  CSingleLock lock(m_section);
  return static_cast<size_t>(std::count(m_pending.begin(), m_pending.end(), image));
}

}  // namespace vlx

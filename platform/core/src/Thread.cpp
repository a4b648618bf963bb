#include "platform/Thread.h"

#include <chrono>

void CEvent::SetEvent() {
  {
    std::lock_guard lock(m_mutex);
    m_set = true;
  }
  if (m_manual) {
    m_changed.notify_all();
  } else {
    m_changed.notify_one();
  }
}

void CEvent::ResetEvent() {
  std::lock_guard lock(m_mutex);
  m_set = false;
}

bool CEvent::Wait(int timeoutMs) {
  std::unique_lock lock(m_mutex);
  const auto isSet = [this] { return m_set; };
  if (timeoutMs < 0) {
    m_changed.wait(lock, isSet);
  } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet)) {
    return false;
  }
  if (!m_manual) m_set = false;
  return true;
}

CThread::~CThread() { Join(); }

bool CThread::Resume() {
  if (m_thread.joinable() || !m_function) return false;
  m_thread = std::thread([this] {
    m_function(m_argument);
    m_ended.SetEvent();
  });
  return true;
}

bool CThread::Wait(int timeoutMs) { return !m_thread.joinable() || m_ended.Wait(timeoutMs); }

void CThread::Join() {
  if (m_thread.joinable()) m_thread.join();
}

#include "quickchart/QChTimers.h"

#include <vector>

#include "platform/ui/Wnd.h"

namespace UIQCPanel {

CQChTimers::~CQChTimers() {
  Stop();
  for (const auto& entry : m_callbacks) Drop(entry.second);
}

LONG CQChTimers::FreshId() const {
  return !m_callbacks.empty() && m_callbacks.begin()->first < 0 ? m_callbacks.begin()->first - 1 : -1;
}

void CQChTimers::Bind(CWnd* host, UINT_PTR timerId) {
  Stop();
  m_host = host;
  m_timerId = timerId;
  if (!m_callbacks.empty()) Start();
}

bool CQChTimers::Add(LONG id, Callback callback, void* data, Release release) {
  if (!callback) return false;
  if (id == kFreshId) id = FreshId();
  if (m_callbacks.count(id)) return false;
  m_callbacks[id] = Entry{callback, data, release};
  if (!m_running) Start();
  return true;
}

void CQChTimers::Remove(LONG id) {
  auto it = m_callbacks.find(id);
  if (it == m_callbacks.end()) return;
  const Entry entry = it->second;
  m_callbacks.erase(it);
  Drop(entry);
  if (m_callbacks.empty()) Stop();
}

void CQChTimers::Tick() {
  ++m_ticks;
  std::vector<LONG> finished;
  // A callback may add or remove others: walk the ids there were when the tick began.
  std::vector<LONG> ids;
  for (const auto& entry : m_callbacks) ids.push_back(entry.first);
  for (LONG id : ids) {
    auto it = m_callbacks.find(id);
    if (it == m_callbacks.end()) continue;
    const Entry entry = it->second;
    if (!entry.callback(m_ticks, entry.data)) finished.push_back(id);
  }
  for (LONG id : finished) {
    auto it = m_callbacks.find(id);
    if (it == m_callbacks.end()) continue;
    const Entry entry = it->second;
    m_callbacks.erase(it);
    Drop(entry);
  }
  if (m_callbacks.empty()) Stop();
}

void CQChTimers::Start() {
  m_running = true;
  if (m_host && m_host->GetSafeHwnd()) m_host->SetTimer(m_timerId, kInterval);
}

void CQChTimers::Stop() {
  if (m_running && m_host && m_host->GetSafeHwnd()) m_host->KillTimer(m_timerId);
  m_running = false;
}

}  // namespace UIQCPanel

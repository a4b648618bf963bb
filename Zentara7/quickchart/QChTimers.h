#pragma once
// The host window's timer service: callbacks by id ticked from one window timer, which runs
// only while a callback is there.
#include <map>

#include "platform/Types.h"

class CWnd;

namespace UIQCPanel {

class CQChTimers {
public:
  using Callback = bool (*)(DWORD ticks, void* data);
  // Called once when an entry goes, finished, removed or left at the end, to let its data go.
  using Release = void (*)(void* data);
  static constexpr UINT_PTR kWindowTimer = 10000;
  static constexpr UINT kInterval = 5;  // milliseconds
  static constexpr LONG kFreshId = -1;

  CQChTimers() = default;
  CQChTimers(const CQChTimers&) = delete;
  CQChTimers& operator=(const CQChTimers&) = delete;
  ~CQChTimers();
  void Bind(CWnd* host, UINT_PTR timerId = kWindowTimer);
  // An id already present answers false; -1 takes a fresh negative id.
  bool Add(LONG id, Callback callback, void* data, Release release = nullptr);
  // The id a fresh entry would take.
  LONG FreshId() const;
  void Remove(LONG id);
  // Calls every callback in id order; those that answer false go after the pass.
  void Tick();
  bool Has(LONG id) const { return m_callbacks.count(id) != 0; }
  bool Running() const { return m_running; }
  DWORD Ticks() const { return m_ticks; }

private:
  void Start();
  void Stop();

  struct Entry {
    Callback callback = nullptr;
    void* data = nullptr;
    Release release = nullptr;
  };
  static void Drop(const Entry& entry) {
    if (entry.release) entry.release(entry.data);
  }
  std::map<LONG, Entry> m_callbacks;
  DWORD m_ticks = 0;
  CWnd* m_host = nullptr;
  UINT_PTR m_timerId = kWindowTimer;
  bool m_running = false;
};

}  // namespace UIQCPanel

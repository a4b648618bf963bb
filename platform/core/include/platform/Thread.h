#pragma once
// Worker threads and events in the shape of their Windows counterparts, over the standard library.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Types.h"

// An event that one thread sets and another waits for. An auto-reset event is consumed by the
// wait that sees it set, so one Set wakes one wait.
class CEvent {
public:
  explicit CEvent(bool manualReset = false, bool initiallySet = false) : m_manual(manualReset), m_set(initiallySet) {}
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void SetEvent();
  void ResetEvent();
  // True when the event was set within the time-out (0 only polls, a negative time-out waits for ever).
  bool Wait(int timeoutMs);

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  const bool m_manual;
  bool m_set;
};

using THREAD_START_ROUTINE = DWORD (*)(void* argument);

// A thread created suspended: its function starts with Resume. The destructor waits for a
// started thread, so a thread never outlives the object that owns it.
class CThread {
public:
  CThread(THREAD_START_ROUTINE function, void* argument) : m_function(function), m_argument(argument) {}
  ~CThread();
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // False when the thread was started already or has no function.
  bool Resume();
  // True when the thread has ended within the time-out (a thread never started counts as ended).
  bool Wait(int timeoutMs);
  void Join();

private:
  THREAD_START_ROUTINE m_function;
  void* m_argument;
  std::thread m_thread;
  CEvent m_ended{true, false};
};

#pragma once
// The guard that keeps a second scheduler from opening, in this process or another of the user's:
// an exclusive flock on "zentara7-twicescheduler-guard.lock" in $XDG_RUNTIME_DIR (the user's unit
// folder without one). The lock goes with the process that holds it, so a crash never blocks
// the next scheduler.
#include <string>

class CSchedulerLock {
public:
  // Takes the lock when it is free.
  explicit CSchedulerLock(const std::string& folder = DefaultFolder());
  ~CSchedulerLock();
  CSchedulerLock(const CSchedulerLock&) = delete;
  CSchedulerLock& operator=(const CSchedulerLock&) = delete;

  bool IsHeld() const { return m_fd >= 0; }
  static std::string DefaultFolder();

private:
  int m_fd = -1;
};

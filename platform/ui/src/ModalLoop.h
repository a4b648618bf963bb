#pragma once
// A nested event loop for a modal window, which the watchdog ends in batch runs.
#include <QEventLoop>

#include "platform/CString.h"

class CModalLoop {
public:
  // Runs until Exit; -1 when the watchdog ended it (and reported `what`).
  int Run(const CString& what);
  void Exit(int code);
  bool IsRunning() const { return m_loop.isRunning(); }

private:
  QEventLoop m_loop;
};

// Arms the watchdog for a modal loop that someone else runs (a menu's, a box's): in batch runs the
// function runs after the watchdog's time unless the guard went first.
class CModalWatchdog {
public:
  CModalWatchdog(const CString& what, std::function<void()> end);
  ~CModalWatchdog();
  CModalWatchdog(const CModalWatchdog&) = delete;
  CModalWatchdog& operator=(const CModalWatchdog&) = delete;

private:
  QObject* m_timer = nullptr;
};

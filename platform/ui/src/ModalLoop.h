#pragma once
// A nested event loop for a modal window, which the watchdog ends in batch runs.
#include <QEventLoop>

#include "platform/CString.h"

class CWnd;
class QWidget;

class CModalLoop {
public:
  // Runs until Exit; -1 when the watchdog ended it (and reported `what`).
  int Run(const CString& what);
  void Exit(int code);
  bool IsRunning() const { return m_loop.isRunning(); }

  // The run of a modal window: Begin, then Show until End; the result stays -1 when nothing ended
  // it but the watchdog.
  void Begin();
  // Shows the window over its owner, which is disabled meanwhile.
  void Show(QWidget* window, CWnd* owner, const CString& what);
  // Records the result, ends the wait and hides the window.
  void End(int result, QWidget* window);
  bool Ended() const { return m_ended; }
  int Result() const { return m_result; }

private:
  QEventLoop m_loop;
  bool m_ended = false;
  int m_result = -1;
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

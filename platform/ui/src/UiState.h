#pragma once
// The user-interface thread's state: which widgets have wrappers, the posted-message queue, the
// registered message names, and the filter that offers keys to PreTranslateMessage.
#include <QObject>

#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/Wnd.h"

class CUiState : public QObject {
public:
  static CUiState& Get();

  // A window may have several wrappers at once, as when a short-lived one is made over a control
  // that a dialog already wraps: the latest one answers for the window, and when it goes the
  // one before it answers again.
  void Register(HWND window, CWnd* wrapper);
  // Forgets that wrapper of the window; with the window's last wrapper its queued messages go too.
  void Unregister(HWND window, CWnd* wrapper);
  CWnd* Find(HWND window) const;

  bool Post(const MSG& message);
  bool Peek(MSG* message, HWND window, UINT first, UINT last, UINT remove);
  UINT RegisterName(LPCWSTR name);
  // The name as first registered; empty for a number no name has.
  CString NameOf(UINT number) const;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  CUiState();
  void Drain();
  void Start();

  mutable std::mutex m_lock;
  CWnd* FindLocked(HWND window) const;

  std::unordered_map<HWND, std::vector<CWnd*>> m_windows;
  std::deque<MSG> m_queue;
  bool m_drainPosted = false;
  bool m_started = false;
  std::map<std::u16string, UINT> m_names;
  std::map<UINT, std::u16string> m_numbers;
};

// Offers a key message to PreTranslateMessage of the window and those above it, up to its top
// level; true when one consumed it.
bool WalkPreTranslate(QWidget* target, MSG& message);

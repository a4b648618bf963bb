#pragma once
// Windows over Qt widgets. A CWnd is used on the user-interface thread; other threads reach it
// through SendToWindow (which waits for the user-interface thread, as a sent message does) and
// PostMessage (which does not wait).
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/CString.h"
#include "platform/Thread.h"
#include "platform/Types.h"

class QWidget;
using HWND = QWidget*;

constexpr UINT WM_COMMAND = 0x0111;
constexpr WORD LOWORD(WPARAM value) { return static_cast<WORD>(value & 0xFFFF); }

// Runs the function on the user-interface thread and returns when it has run.
void AfxRunOnUiThread(const std::function<void()>& function);
// Waits for a thread to end while the user-interface thread keeps handling its messages, so a
// thread that sends to a window while it is being waited for does not dead-lock.
void AfxWaitForThread(CThread& thread);

class CWnd {
public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Null once the window is gone (or before it exists).
  HWND GetSafeHwnd() const { return m_hWnd; }
  void SetWindowText(const CString& text);
  CString GetWindowText() const;

  // Queues the message for the window's thread; it is dropped when the window is gone by then.
  BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Runs the function on the user-interface thread and hands back its result.
  template <class Function>
  static auto SendToWindow(Function function) {
    using Result = decltype(function());
    if constexpr (std::is_void_v<Result>) {
      AfxRunOnUiThread(function);
    } else {
      std::optional<Result> result;
      AfxRunOnUiThread([&] { result.emplace(function()); });
      return *result;
    }
  }

protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // Attaches the wrapper to a widget; the handle clears itself when the widget is destroyed.
  void Attach(HWND widget);

private:
  HWND m_hWnd = nullptr;
  // Queued messages hold this weakly, so a message that arrives after the wrapper is gone is dropped.
  std::shared_ptr<CWnd*> m_self;
};

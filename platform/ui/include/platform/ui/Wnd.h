#pragma once
// Windows over Qt widgets. A CWnd that creates its window owns a widget that turns Qt's events
// into the Windows messages: mouse messages with their MK_* flags (each move preceded by
// WM_SETCURSOR, which Qt lacks), the wheel, keys as VK_* codes followed by one WM_CHAR per UTF-16
// unit of their text, WM_PAINT (a CPaintDC draws on the widget), size, focus, timers, close and
// the context menu; Qt's tool-tip event asks OnToolHitTest. A CWnd may also wrap a widget made elsewhere (the controls of a dialog).
//
// A CWnd is used on the user-interface thread; other threads reach it through SendToWindow (which
// waits for the user-interface thread, as a sent message does) and PostMessage (which does not).
// Keys pass PreTranslateMessage of the windows from the focus up to the top before any widget
// sees them; F1 is offered there first as WM_KEYF1.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/CString.h"
#include "platform/Thread.h"
#include "platform/Types.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WindowStyles.h"

class CFrameWnd;
class QBasicTimer;
class QObject;

// Runs the function on the user-interface thread and returns when it has run.
void AfxRunOnUiThread(const std::function<void()>& function);
// Waits for a thread to end while the user-interface thread keeps handling its messages, so a
// thread that sends to a window while it is being waited for does not dead-lock.
void AfxWaitForThread(CThread& thread);

// The tool a point of a window is over, as OnToolHitTest fills it in: the window, the tool's id,
// the client rectangle the tip stays up in and its text.
struct TOOLINFO {
  HWND hwnd = nullptr;
  UINT_PTR uId = 0;
  RECT rect{};
  CString lpszText;
};

class CWnd : public CCmdTarget {
public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The wrapper of the window; null when the window has none (or is gone).
  static CWnd* FromHandle(HWND window);
  // The window that has the keyboard focus, or null.
  static CWnd* GetFocus();

  // Null once the window is gone (or before it exists).
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Creates the window: a child of `parent` with the style WS_CHILD, else a top-level window.
  // The class name is not used: every window of ours is of one kind.
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  // Creates a borderless top-level popup owned by `owner`. While it shows, it holds the pointer
  // and the keys (the popup grab stands for the mouse capture); a click outside it asks it to
  // close with WM_CLOSE, which it may answer by ending as it sees fit.
  BOOL CreatePopupWindow(const RECT& rect, CWnd* owner, BOOL visible);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message for the window's thread; it is dropped when the window is gone by then.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // One timer per id, which WM_TIMER reports; setting an id again restarts it.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
  BOOL KillTimer(UINT_PTR id);

  void SetWindowText(const CString& text);
  CString GetWindowText() const;
  void GetWindowText(CString& text) const { text = GetWindowText(); }
  int GetDlgCtrlID() const { return m_id; }
  void SetDlgCtrlID(int id) { m_id = id; }
  CWnd* GetParent() const;
  virtual CWnd* GetDlgItem(int id) const;
  // The top-level window this window is in.
  CWnd* GetTopLevelParent() const;
  // The nearest frame window among its parents, or null.
  CFrameWnd* GetParentFrame() const;

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  // Whether the calling thread is the one the window was made on.
  BOOL IsOwnedByCallingThread() const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  void GetClientRect(RECT* rect) const;
  // In screen coordinates.
  void GetWindowRect(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ClientToScreen(POINT* point) const;
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  CWnd* SetFocus();

  // Offered each key message, from the focus window up to the top, before the window gets it;
  // TRUE consumes the message.
  virtual BOOL PreTranslateMessage(MSG* message);
  int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = 0);
  // The tool under a point of the client area: its id, with the info filled in, or -1 for none.
  // A tip shows the info's text while the mouse stays in its rectangle; an empty text shows none.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const;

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

  // The window procedure: the message map, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
  // The map's handler of the message; FALSE when the map has none.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // What a window does with a message nobody handles: WM_CLOSE destroys it.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A command (from a menu, a button or a control's notification): this window's map.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Called when the window is gone, last of all.
  virtual void PostNcDestroy() {}
  // Attaches the wrapper to a widget; the handle clears itself when the widget is destroyed.
  void Attach(HWND widget);
  HWND Detach();
  // Attaches a widget that the wrapper owns: DestroyWindow and the destructor delete it.
  void AttachOwned(HWND widget);
  // The rest of Create for a widget of another kind, made (and placed) by the caller.
  BOOL CreateOn(HWND widget, LPCWSTR windowName, DWORD style, const RECT& rect, UINT id);

private:
  friend class CTimerTarget;
  void OnWidgetDestroyed();
  void FireTimer(int qtTimerId);

  HWND m_hWnd = nullptr;
  bool m_owned = false;
  int m_id = 0;
  QObject* m_timerTarget = nullptr;
  std::map<UINT_PTR, std::unique_ptr<QBasicTimer>> m_timers;
  std::unique_ptr<QObject> m_destroyWatch;
};

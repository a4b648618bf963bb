#pragma once
// Message maps: static tables of entries {message, code, first id, last id, thunk}, one per class,
// each naming its base class's table. A thunk is made from a handler by the template of the
// handler's signature, so no member-function type is ever cast to another. A table built at run
// time uses the same entries (see AFX_MSGMAP).
#include <iterator>
#include <type_traits>

#include "platform/ui/Messages.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// What a handler is called with.
struct AFX_MSGCALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT id;      // the command or control id of WM_COMMAND and WM_NOTIFY
  void* extra;  // the CCmdUI of an update pass, the result of WM_NOTIFY
};
using AFX_THUNK = LRESULT (*)(CCmdTarget& target, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;  // WM_COMMAND and WM_NOTIFY: the notification code
  UINT nID;
  UINT nLastID;
  const UINT* pRegistered;  // a registered message: its number, known only at run time
  AFX_THUNK thunk;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
  size_t count;
};

// Command codes of WM_COMMAND routing: a command, and the update pass before it is offered.
constexpr UINT CN_COMMAND = 0;
constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFFFFFFu;

namespace AfxThunk {

template <class Member>
struct MemberOf;
template <class Result, class Class, class... Args>
struct MemberOf<Result (Class::*)(Args...)> {
  using type = Class;
};
template <class Result, class Class, class... Args>
struct MemberOf<Result (Class::*)(Args...) const> {
  using type = Class;
};
template <auto F>
auto& Target(CCmdTarget& target) {
  return static_cast<typename MemberOf<decltype(F)>::type&>(target);
}
CPoint PointOf(LPARAM lParam);
CWnd* WndOf(WPARAM handle);

template <auto F>
LRESULT Command(CCmdTarget& t, const AFX_MSGCALL&) {
  (Target<F>(t).*F)();
  return TRUE;
}
template <auto F>
LRESULT CommandRange(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(c.id);
  return TRUE;
}
template <auto F>
LRESULT UpdateUI(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(static_cast<CCmdUI*>(c.extra));
  return TRUE;
}
template <auto F>
LRESULT Notify(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(reinterpret_cast<NMHDR*>(c.lParam), static_cast<LRESULT*>(c.extra));
  return TRUE;
}
template <auto F>
LRESULT NotifyRange(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(c.id, reinterpret_cast<NMHDR*>(c.lParam), static_cast<LRESULT*>(c.extra));
  return TRUE;
}
template <auto F>
LRESULT Message(CCmdTarget& t, const AFX_MSGCALL& c) {
  return (Target<F>(t).*F)(c.wParam, c.lParam);
}
template <auto F>
LRESULT Void(CCmdTarget& t, const AFX_MSGCALL&) {
  (Target<F>(t).*F)();
  return 0;
}
template <auto F>
LRESULT Mouse(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(UINT(c.wParam), PointOf(c.lParam));
  return 0;
}
template <auto F>
LRESULT Wheel(CCmdTarget& t, const AFX_MSGCALL& c) {
  return (Target<F>(t).*F)(LOWORD(c.wParam), short(HIWORD(c.wParam)), PointOf(c.lParam));
}
template <auto F>
LRESULT Key(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(UINT(c.wParam), UINT(LOWORD(uintptr_t(c.lParam))), UINT(HIWORD(uintptr_t(c.lParam))));
  return 0;
}
template <auto F>
LRESULT Size(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(UINT(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
  return 0;
}
template <auto F>
LRESULT Timer(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(UINT_PTR(c.wParam));
  return 0;
}
template <auto F>
LRESULT Focus(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(WndOf(c.wParam));
  return 0;
}
template <auto F>
LRESULT SetCursor(CCmdTarget& t, const AFX_MSGCALL& c) {
  return (Target<F>(t).*F)(WndOf(c.wParam), UINT(LOWORD(uintptr_t(c.lParam))), UINT(HIWORD(uintptr_t(c.lParam))));
}
template <auto F>
LRESULT ContextMenu(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(WndOf(c.wParam), PointOf(c.lParam));
  return 0;
}
template <auto F>
LRESULT SysCommand(CCmdTarget& t, const AFX_MSGCALL& c) {
  (Target<F>(t).*F)(UINT(c.wParam), c.lParam);
  return 0;
}

}  // namespace AfxThunk

#define DECLARE_MESSAGE_MAP()                      \
protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();    \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                                        \
  {0, 0, 0, 0, nullptr, nullptr}                                                                 \
  }                                                                                              \
  ;                                                                                              \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries, std::size(entries) - 1}; \
  return &map;                                                                                   \
  }

#define AFX_ENTRY(message, code, id, last, thunk, handler) \
  {message, code, UINT(id), UINT(last), nullptr, &AfxThunk::thunk<&ThisClass::handler>},

#define ON_COMMAND(id, handler) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, Command, handler)
#define ON_COMMAND_RANGE(id, last, handler) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, last, CommandRange, handler)
#define ON_UPDATE_COMMAND_UI(id, handler) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, UpdateUI, handler)
#define ON_UPDATE_COMMAND_UI_RANGE(id, last, handler) \
  AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, last, UpdateUI, handler)
#define ON_CONTROL(code, id, handler) AFX_ENTRY(WM_COMMAND, code, id, id, Command, handler)
#define ON_CONTROL_RANGE(code, id, last, handler) AFX_ENTRY(WM_COMMAND, code, id, last, CommandRange, handler)
#define ON_NOTIFY(code, id, handler) AFX_ENTRY(WM_NOTIFY, UINT(code), id, id, Notify, handler)
#define ON_NOTIFY_RANGE(code, id, last, handler) AFX_ENTRY(WM_NOTIFY, UINT(code), id, last, NotifyRange, handler)
#define ON_MESSAGE(message, handler) AFX_ENTRY(message, 0, 0, 0, Message, handler)
#define ON_REGISTERED_MESSAGE(number, handler) \
  {0, 0, 0, 0, &number, &AfxThunk::Message<&ThisClass::handler>},
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, Void, OnPaint)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, Void, OnClose)
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, Void, OnDestroy)
#define ON_WM_SIZE() AFX_ENTRY(WM_SIZE, 0, 0, 0, Size, OnSize)
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, Timer, OnTimer)
#define ON_WM_SETFOCUS() AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, Focus, OnKillFocus)
#define ON_WM_SETCURSOR() AFX_ENTRY(WM_SETCURSOR, 0, 0, 0, SetCursor, OnSetCursor)
#define ON_WM_CONTEXTMENU() AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0, ContextMenu, OnContextMenu)
#define ON_WM_SYSCOMMAND() AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, SysCommand, OnSysCommand)
#define ON_WM_MOUSEMOVE() AFX_ENTRY(WM_MOUSEMOVE, 0, 0, 0, Mouse, OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, Wheel, OnMouseWheel)
#define ON_WM_LBUTTONDOWN() AFX_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ENTRY(WM_LBUTTONUP, 0, 0, 0, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ENTRY(WM_RBUTTONUP, 0, 0, 0, Mouse, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() AFX_ENTRY(WM_MBUTTONDOWN, 0, 0, 0, Mouse, OnMButtonDown)
#define ON_WM_KEYDOWN() AFX_ENTRY(WM_KEYDOWN, 0, 0, 0, Key, OnKeyDown)
#define ON_WM_KEYUP() AFX_ENTRY(WM_KEYUP, 0, 0, 0, Key, OnKeyUp)
#define ON_WM_CHAR() AFX_ENTRY(WM_CHAR, 0, 0, 0, Key, OnChar)

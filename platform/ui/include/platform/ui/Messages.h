#pragma once
// Window messages: their numbers and parameters as Windows gives them, the posted-message queue
// and registered message numbers.
//
// Sending is a direct call of the window's procedure (from another thread it runs on the
// user-interface thread and waits). Posted messages wait in one queue, drained in order by a single
// Qt posted event; Qt Widgets has one user-interface thread, so that thread's queue is the queue.
// A window's queued messages are dropped when the window goes.
#include <cstdint>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/gdi/GdiGeometry.h"

class QWidget;
using HWND = QWidget*;

constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
               WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
               WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_PAINT = 0x000F, WM_CLOSE = 0x0010,
               WM_SYSCOLORCHANGE = 0x0015, WM_SHOWWINDOW = 0x0018, WM_SETTINGCHANGE = 0x001A,
               WM_SETCURSOR = 0x0020, WM_NEXTDLGCTL = 0x0028, WM_KEYF1 = 0x004D, WM_NOTIFY = 0x004E, WM_HELP = 0x0053,
               WM_CONTEXTMENU = 0x007B, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
               WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111,
               WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
               WM_INITMENUPOPUP = 0x0117, WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
               WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
               WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
               WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A, WM_MDIACTIVATE = 0x0222, WM_MOUSELEAVE = 0x02A3, WM_USER = 0x0400,
               WM_APP = 0x8000;

// The framework's own message of its idle step: windows update their items' command states (wParam:
// disable the items that nobody handles).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// A window's caption drawn active (wParam TRUE) or inactive, and the application's activation.
constexpr UINT WM_NCACTIVATE = 0x0086, WM_ACTIVATEAPP = 0x001C;
// The framework's message that keeps floating palettes in step with their frame (wParam: FS_*);
// on this desktop an owned window is shown active with its owner, so it changes nothing there.
constexpr UINT WM_FLOATSTATUS = 0x036D;
constexpr UINT FS_SHOW = 0x01, FS_HIDE = 0x02, FS_ACTIVATE = 0x04, FS_DEACTIVATE = 0x08, FS_ENABLE = 0x10,
               FS_DISABLE = 0x20, FS_SYNCACTIVE = 0x100;

// The key messages.
constexpr UINT WM_KEYFIRST = WM_KEYDOWN, WM_KEYLAST = 0x0109;
// WM_ACTIVATE states.
constexpr UINT WA_INACTIVE = 0, WA_ACTIVE = 1;
// Mouse-message key flags.
constexpr UINT MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;
// Hit-test codes of WM_SETCURSOR.
constexpr UINT HTCLIENT = 1;
// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
// WM_SYSCOMMAND codes.
constexpr UINT SC_CLOSE = 0xF060, SC_CONTEXTHELP = 0xF180;

// Virtual-key codes; letters and digits are their upper-case characters.
constexpr UINT VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
               VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
               VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B,
               VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F6 = 0x75, VK_NUMLOCK = 0x90,
               VK_SCROLL = 0x91, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
               VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
               VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_PACKET = 0xE7;

constexpr WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM(low) | WPARAM(high) << 16; }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(DWORD(low) | DWORD(high) << 16); }
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<short>(LOWORD(uintptr_t(value))); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<short>(HIWORD(uintptr_t(value))); }
constexpr LPARAM MAKEPOINTLPARAM(int x, int y) { return MAKELPARAM(WORD(short(x)), WORD(short(y))); }

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};
};

// The header every WM_NOTIFY carries first.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
// The common controls' click notices.
constexpr UINT NM_CLICK = UINT(-2), NM_DBLCLK = UINT(-3);

// A toolbar button's drop-down: the owner shows its menu under the button.
constexpr UINT TBN_DROPDOWN = 0u - 710u;

constexpr UINT PM_NOREMOVE = 0, PM_REMOVE = 1;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message; FALSE when the window does not exist (any more).
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The first queued message for the window (any window when null) within [first, last] (any
// message when both are 0); PM_REMOVE takes it out of the queue.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// One number from 0xC000 per name (compared without regard to ASCII case) for the process; 0
// without a name.
UINT RegisterWindowMessage(LPCWSTR name);

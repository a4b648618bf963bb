#include "EventTranslation.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "CursorTarget.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"

namespace {

Qt::KeyboardModifiers g_modifiers;

struct KeyCode {
  int qtKey;
  UINT vk;
};

// Keys whose code does not follow from a range.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_End, VK_END},         {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},        {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Space, VK_SPACE},
    // The shifted digits and punctuation of the US layout are the keys they are on.
    {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},             {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},        {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},       {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},      {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},   {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},     {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
};

// The keypad's own keys.
constexpr KeyCode kKeypad[] = {
    {Qt::Key_Plus, VK_ADD},         {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Slash, VK_DIVIDE},     {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Enter, VK_RETURN},
};

// The message of a button event: the left, right and middle buttons' down, up and double-click.
UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button) {
  const UINT base = button == Qt::LeftButton ? WM_LBUTTONDOWN : button == Qt::RightButton ? WM_RBUTTONDOWN
                    : button == Qt::MiddleButton                                           ? WM_MBUTTONDOWN
                                                                                           : 0;
  if (!base) return 0;
  return type == QEvent::MouseButtonPress ? base : type == QEvent::MouseButtonRelease ? base + 1 : base + 2;
}

LPARAM PointParam(const QPoint& point) { return MAKEPOINTLPARAM(point.x(), point.y()); }

bool TranslateMouse(CWnd& wnd, QWidget& widget, QMouseEvent* event) {
  NoteInputModifiers(event->modifiers());
  NoteCursorPos(event->globalPosition().toPoint());
  const LPARAM point = PointParam(event->position().toPoint());
  const UINT flags = MouseFlags(event->buttons(), event->modifiers());
  if (event->type() == QEvent::MouseMove) {
    SetCursorTarget(&widget);
    wnd.WindowProc(WM_SETCURSOR, WPARAM(&widget), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    wnd.WindowProc(WM_MOUSEMOVE, flags, point);
    return true;
  }
  const UINT message = ButtonMessage(event->type(), event->button());
  if (!message) return false;
  // A press first asks the window whether it takes the click.
  if (event->type() == QEvent::MouseButtonPress &&
      wnd.WindowProc(WM_MOUSEACTIVATE, WPARAM(widget.window()), MAKELPARAM(HTCLIENT, message)) == MA_NOACTIVATEANDEAT)
    return true;
  wnd.WindowProc(message, flags, point);
  return true;
}

bool TranslateKey(CWnd& wnd, QKeyEvent* event) {
  NoteInputModifiers(event->modifiers());
  const MSG message = KeyMessage(*event);
  wnd.WindowProc(message.message, message.wParam, message.lParam);
  if (event->type() == QEvent::KeyPress) {
    const QString text = event->text();
    for (QChar unit : text) wnd.WindowProc(WM_CHAR, unit.unicode(), message.lParam);
  }
  return true;
}

// Whether the light of the lock (its name's end, as "::capslock") is on at any keyboard.
bool LockLightOn(std::string_view lock) {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/sys/class/leds", error), end; !error && it != end; it.increment(error)) {
    if (!it->path().filename().string().ends_with(lock)) continue;
    std::ifstream brightness(it->path() / "brightness");
    int level = 0;
    if (brightness >> level && level > 0) return true;
  }
  return false;
}

}  // namespace

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

void NoteInputModifiers(Qt::KeyboardModifiers modifiers) { g_modifiers = modifiers; }

int16_t GetKeyState(int virtualKey) {
  if (virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK || virtualKey == VK_SCROLL) {
    const std::string_view lock = virtualKey == VK_CAPITAL  ? "::capslock"
                                  : virtualKey == VK_NUMLOCK ? "::numlock"
                                                             : "::scrolllock";
    return LockLightOn(lock) ? 1 : 0;
  }
  const Qt::KeyboardModifier modifier = virtualKey == VK_SHIFT     ? Qt::ShiftModifier
                                        : virtualKey == VK_CONTROL ? Qt::ControlModifier
                                        : virtualKey == VK_MENU    ? Qt::AltModifier
                                                                   : Qt::NoModifier;
  return modifier != Qt::NoModifier && (g_modifiers & modifier) ? int16_t(0x8000) : int16_t(0);
}

UINT GetDoubleClickTime() { return UINT(QApplication::doubleClickInterval()); }

UINT VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + UINT(key - Qt::Key_0);
    for (const KeyCode& code : kKeypad) {
      if (code.qtKey == key) return code.vk;
    }
  }
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return UINT(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + UINT(key - Qt::Key_F1);
  for (const KeyCode& code : kKeys) {
    if (code.qtKey == key) return code.vk;
  }
  return event.text().isEmpty() ? 0 : VK_PACKET;
}

MSG KeyMessage(const QKeyEvent& event) {
  const bool down = event.type() == QEvent::KeyPress;
  const bool alt = (event.modifiers() & Qt::AltModifier) && event.key() != Qt::Key_Alt;
  MSG message;
  message.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  message.wParam = VirtualKeyOf(event);
  // A repeat count of one; bit 29 with Alt, bit 30 when the key was down before, bit 31 going up.
  DWORD flags = 1;
  if (alt) flags |= 1u << 29;
  if (!down || event.isAutoRepeat()) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  message.lParam = LPARAM(flags);
  return message;
}

// Shows the tip of the tool under the event's point, or hides any tip when there is none.
void ShowToolTip(const CWnd& wnd, QWidget& widget, QHelpEvent* event) {
  TOOLINFO info;
  info.hwnd = &widget;
  const INT_PTR tool = wnd.OnToolHitTest(CPoint(event->pos().x(), event->pos().y()), &info);
  if (tool == -1 || info.lpszText.IsEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return;
  }
  const RECT& r = info.rect;
  QToolTip::showText(event->globalPos(), QString::fromUtf16(info.lpszText.GetString(), info.lpszText.GetLength()),
                     &widget, QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)));
}

bool TranslateEvent(CWnd& wnd, QWidget& widget, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return TranslateMouse(wnd, widget, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      const UINT flags = MouseFlags(wheel->buttons(), wheel->modifiers());
      const int delta = wheel->angleDelta().y();
      wnd.WindowProc(WM_MOUSEWHEEL, MAKEWPARAM(WORD(flags), WORD(short(delta))),
                     PointParam(wheel->globalPosition().toPoint()));
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return TranslateKey(wnd, static_cast<QKeyEvent*>(event));
    case QEvent::Paint:
      wnd.WindowProc(WM_PAINT, 0, 0);
      return true;
    case QEvent::Resize: {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      wnd.WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
      return false;
    }
    case QEvent::FocusIn:
      wnd.WindowProc(WM_SETFOCUS, 0, 0);
      return false;
    case QEvent::FocusOut:
      wnd.WindowProc(WM_KILLFOCUS, 0, 0);
      return false;
    case QEvent::Leave:
      wnd.WindowProc(WM_MOUSELEAVE, 0, 0);
      return false;
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      const LPARAM where =
          menu->reason() == QContextMenuEvent::Keyboard ? MAKEPOINTLPARAM(-1, -1) : PointParam(menu->globalPos());
      wnd.WindowProc(WM_CONTEXTMENU, WPARAM(&widget), where);
      return true;
    }
    case QEvent::ToolTip:
      ShowToolTip(wnd, widget, static_cast<QHelpEvent*>(event));
      return true;
    // A top-level window hears of its activation and of changes of the desktop's colours and
    // regional settings.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (widget.isWindow())
        wnd.WindowProc(WM_ACTIVATE, event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
      return false;
    case QEvent::ApplicationPaletteChange:
      if (widget.isWindow()) wnd.WindowProc(WM_SYSCOLORCHANGE, 0, 0);
      return false;
    case QEvent::LocaleChange:
      if (widget.isWindow()) wnd.WindowProc(WM_SETTINGCHANGE, 0, 0);
      return false;
    case QEvent::Close:
      // Only the window procedure closes a window (WM_CLOSE's default destroys it).
      event->ignore();
      wnd.WindowProc(WM_CLOSE, 0, 0);
      return true;
    default:
      return false;
  }
}

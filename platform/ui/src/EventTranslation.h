#pragma once
// Qt's input and window events as the Windows messages of a window.
#include <QEvent>

#include "platform/ui/Wnd.h"

class QKeyEvent;

// The virtual-key code of a key; VK_PACKET for a key known only by its text, 0 for none.
UINT VirtualKeyOf(const QKeyEvent& event);
// WM_KEYDOWN, WM_KEYUP or their WM_SYS forms (with Alt), without the window.
MSG KeyMessage(const QKeyEvent& event);
// The MK_ flags of held buttons and keys.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// Remembers the modifiers of an input event for GetKeyState.
void NoteInputModifiers(Qt::KeyboardModifiers modifiers);
// Sends the event's messages to the window; true when the event is used up.
bool TranslateEvent(CWnd& wnd, QWidget& widget, QEvent* event);

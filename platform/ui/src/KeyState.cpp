#include "platform/ui/KeyState.h"

#include <QGuiApplication>

#include "platform/ui/Messages.h"

short GetKeyState(int virtualKey) {
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  const bool down = (virtualKey == int(VK_SHIFT) && (held & Qt::ShiftModifier)) ||
                    (virtualKey == int(VK_CONTROL) && (held & Qt::ControlModifier)) ||
                    (virtualKey == int(VK_MENU) && (held & Qt::AltModifier));
  return down ? short(0x8000) : short(0);
}

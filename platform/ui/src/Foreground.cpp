#include "platform/ui/Foreground.h"

#include <QWidget>

BOOL SetForegroundWindow(HWND window) {
  if (!window) return FALSE;
  QWidget* top = window->window();
  top->raise();
  top->activateWindow();
  return TRUE;
}

#include "platform/ui/Beep.h"

#include <QApplication>

BOOL MessageBeep(UINT) {
  QApplication::beep();
  return TRUE;
}

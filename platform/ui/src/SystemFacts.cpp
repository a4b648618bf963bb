#include "platform/ui/SystemFacts.h"

#include <cups/cups.h>

#include <QGuiApplication>
#include <QScreen>

SCREENFACTS AfxGetScreenFacts() {
  SCREENFACTS facts;
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (!screen) return facts;
  facts.dpiX = int(screen->logicalDotsPerInchX() + 0.5);
  facts.dpiY = int(screen->logicalDotsPerInchY() + 0.5);
  const int depth = screen->depth();
  if (depth == 1) {
    facts.colorCount = 2;
  } else if (depth <= 8) {
    facts.colorCount = 20;
    facts.paletteSize = 1 << depth;
  }
  return facts;
}

bool AfxGetDefaultPrinter(CString& name) {
  name.Empty();
  const char* printer = cupsGetDefault2(CUPS_HTTP_DEFAULT);
  if (printer) name = FromUtf8(printer);
  return !name.IsEmpty();
}

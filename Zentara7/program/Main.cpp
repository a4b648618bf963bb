// The main program: the application object on the Qt event loop. Without any display to show a
// window on, the program runs offscreen as a batch run.
#include <QApplication>

#include <cstdlib>

#include "app/ZentaraApp.h"
#include "platform/ui/ToolkitNotices.h"
#include "runner/Usage.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Asked for before anything needs a display or a settings folder.
  if (AsksForUsage(argc, argv)) {
    PrintUsage(stdout);
    return 0;
  }
  const bool display = HasDisplay();
  if (!display) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  AfxFilterToolkitNotices();
  QApplication qt(argc, argv);
  CZentaraApp app;
  app.m_bNoDisplay = !display;
  return app.Run();
}

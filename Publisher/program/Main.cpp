// The publisher program: a saved project and a publisher library become one published document.
// A silent run, or a start without a display, runs offscreen; without a display it is silent too,
// since no one could close its window.
#include <QApplication>

#include <cstdlib>

#include "CPublisherApp.h"
#include "CPublisherCmdLineInfo.h"
#include "platform/ui/ToolkitNotices.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CPublisherCmdLineInfo commandLine;
  commandLine.ParseCommandLine(argc, argv);
  const bool silent = commandLine.m_params.size() > 3 && commandLine.m_params[3] == u"q";
  const bool display = HasDisplay();
  if (silent || !display) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  AfxFilterToolkitNotices();
  QApplication qt(argc, argv);
  CPublisherApp app;
  app.m_bNoDisplay = !display;
  return app.Run(commandLine);
}

// The program's start-up as far as its main window showing a project: the application starts from
// this process's command line and ends once the window is up. Exit status 0 when it showed.
#include <QApplication>
#include <QWidget>

#include "app/ZentaraApp.h"
#include "platform/ui/Frame.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  CZentaraApp app;
  const bool started = app.InitInstance();
  QApplication::processEvents();
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  const bool shown = started && frame && frame->GetSafeHwnd() && frame->GetSafeHwnd()->isVisible() && frame->MDIGetActive();
  app.ExitInstance();
  return shown ? 0 : 1;
}

#include "app/SystemInfo.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/ModuleLibrary.h"
#include "platform/Process.h"
#include "platform/ui/Wnd.h"

void RunSystemInfo(CWnd* mainWindow, const char* program) {
  const std::string folder = GetProgramFolder();
  if (folder.empty() || access((folder + "/" + program).c_str(), X_OK) != 0) return;
  const pid_t process = StartModuleProgram(program, {});
  if (process < 0) return;
  if (mainWindow) mainWindow->EnableWindow(FALSE);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(process, &status, WNOHANG);
    if (ended < 0 && errno == EINTR) continue;
    // Ended, or reaped elsewhere: the wait is over either way.
    if (ended != 0) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (mainWindow) mainWindow->EnableWindow(TRUE);
}

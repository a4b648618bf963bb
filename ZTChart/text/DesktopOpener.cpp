#include "ZTChart/text/DesktopOpener.h"

#include <atomic>
#include <cerrno>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
std::atomic<IDesktopOpener*> g_system{nullptr};
}

bool CXdgOpener::Open(const std::string& target) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

IDesktopOpener& CXdgOpener::System() {
  static CXdgOpener xdg;
  IDesktopOpener* chosen = g_system.load();
  return chosen ? *chosen : xdg;
}

void CXdgOpener::SetSystem(IDesktopOpener* opener) { g_system.store(opener); }

#include "platform/ui/DesktopOpener.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace {
CDesktopOpenerScript* g_script = nullptr;
}  // namespace

CDesktopOpenerScript::CDesktopOpenerScript(std::function<BOOL(const CString&)> open)
    : m_open(std::move(open)), m_outer(g_script) {
  g_script = this;
}

CDesktopOpenerScript::~CDesktopOpenerScript() { g_script = m_outer; }

BOOL AfxOpenWithDesktop(const CString& path) {
  if (g_script) return g_script->m_open(path);
  std::string file = ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength())));
  // A path that starts with a dash would read as an option.
  if (file.empty() || file.front() == '-') return FALSE;
  char program[] = "xdg-open";
  char* argv[] = {program, file.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return FALSE;
  // xdg-open hands the file to the desktop and ends; waiting for it leaves no zombie.
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return FALSE;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#include "platform/ui/DesktopOpener.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Process.h"

extern char** environ;

namespace {
CDesktopOpenerScript* g_script = nullptr;

// The first line the program writes.
std::string FirstLineOf(std::vector<std::string> arguments) {
  const std::string output = OutputOfSystemProgram(std::move(arguments), 4096);
  return output.substr(0, output.find('\n'));
}

// The desktop entry's file, from the data folders in their order; empty when none has it.
std::string EntryPath(const std::string& entry) {
  if (entry.empty() || entry.find('/') != std::string::npos) return {};
  std::vector<std::string> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  folders.push_back(home && *home ? home : std::string(user ? user : "") + "/.local/share");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty()) folders.push_back(folder);
  for (const std::string& folder : folders) {
    const std::string path = folder + "/applications/" + entry;
    if (std::ifstream(path)) return path;
  }
  return {};
}

// The Name of the desktop entry's main group.
std::string EntryName(const std::string& entry) {
  std::ifstream file(EntryPath(entry));
  bool main = false;
  for (std::string line; file && std::getline(file, line);) {
    if (!line.empty() && line.front() == '[') main = line == "[Desktop Entry]";
    else if (main && line.rfind("Name=", 0) == 0 && line.size() > 5) return line.substr(5);
  }
  return {};
}

// Runs a program found along PATH with the arguments, no shell, and waits for it: its exit
// status, or -1 when it did not start or did not end normally.
int RunAndWait(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

BOOL AfxComposeMailWithDesktop(const CString& attachment) {
  return RunAndWait({"xdg-email", "--utf8", "--attach", ToUtf8(attachment.str())}) == 0;
}

BOOL AfxDesktopHasMail() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/xdg-email").c_str(), X_OK) == 0) return TRUE;
  return FALSE;
}

CString AfxDesktopBrowserName() {
  std::string entry = FirstLineOf({"xdg-settings", "get", "default-web-browser"});
  std::string name = EntryName(entry);
  if (name.empty()) name = EntryName(FirstLineOf({"xdg-mime", "query", "default", "x-scheme-handler/https"}));
  if (name.empty()) name = EntryName(FirstLineOf({"xdg-mime", "query", "default", "text/html"}));
  return FromUtf8(name.empty() ? "the web browser" : name);
}

CDesktopOpenerScript::CDesktopOpenerScript(std::function<BOOL(const CString&)> open,
                                           std::function<BOOL(const CString&)> edit)
    : m_open(std::move(open)), m_edit(std::move(edit)), m_outer(g_script) {
  g_script = this;
}

CDesktopOpenerScript::~CDesktopOpenerScript() { g_script = m_outer; }

BOOL AfxOpenWithDesktop(const CString& path) {
  int status = -1;
  return AfxOpenWithDesktop(path, status);
}

BOOL AfxOpenWithDesktop(const CString& path, int& exitStatus) {
  exitStatus = -1;
  if (g_script) {
    const BOOL opened = g_script->m_open(path);
    exitStatus = opened ? 0 : 1;
    return opened;
  }
  std::string file = ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength())));
  // A path that starts with a dash would read as an option.
  if (file.empty() || file.front() == '-') return FALSE;
  // xdg-open hands the file to the desktop and ends; waiting for it leaves no zombie.
  exitStatus = RunAndWait({"xdg-open", file});
  return exitStatus == 0;
}

BOOL AfxOpenInTextEditor(const CString& path) {
  if (g_script) return g_script->m_edit ? g_script->m_edit(path) : FALSE;
  const std::string file = ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength())));
  if (file.empty() || file.front() == '-') return FALSE;
  const std::string entry = EntryPath(FirstLineOf({"xdg-mime", "query", "default", "text/plain"}));
  // gio starts the editor and ends.
  return !entry.empty() && RunAndWait({"gio", "launch", entry, file}) == 0;
}

#include "ZtCommon/ZTDocManager.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/ui/WinApp.h"

extern char** environ;

namespace {

constexpr const char* kPackage = "/mime/packages/zentara7.xml";
constexpr const char* kEntry = "/applications/zentara7.desktop";

std::string XmlText(const CString& text) {
  std::string out;
  for (const char c : ToUtf8(text.str())) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The program as the first word of Exec: quoted when it holds a reserved character, with the
// quoting's own escapes, then the string value's escape of the backslash.
std::string ExecProgram(const std::string& path) {
  if (path.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) return path;
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string escaped;
  for (const char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

std::string ProgramPath() {
  std::vector<char> path(4096);
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), size_t(length)) : std::string("zentara7");
}

bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    struct stat info {};
    if (::stat(part.c_str(), &info) != 0 && ::mkdir(part.c_str(), 0755) != 0) return false;
    if (slash == std::string::npos) return true;
  }
}

bool HoldsText(const std::string& path, const std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string held((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return held == text;
}

enum class EWrite { Failed, Unchanged, Written };

// A file that already holds the text is left as it is, so every start need not touch the desktop.
EWrite WriteFile(const std::string& path, const std::string& text) {
  if (HoldsText(path, text)) return EWrite::Unchanged;
  const size_t slash = path.rfind('/');
  const bool written =
      MakeFolders(path.substr(0, slash)) && CAtomicFile::Write(path, std::vector<uint8_t>(text.begin(), text.end()));
  return written ? EWrite::Written : EWrite::Failed;
}

// Runs the tool on the folder when it is installed, without a shell, and waits for it.
void RunTool(const char* tool, const std::string& folder) {
  char* argv[] = {const_cast<char*>(tool), const_cast<char*>(folder.c_str()), nullptr};
  pid_t child = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&child, tool, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

void UpdateDatabases(const std::string& home) {
  RunTool("update-mime-database", home + "/mime");
  RunTool("update-desktop-database", home + "/applications");
}

}  // namespace

std::string CZTDocManager::DataHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "") + "/.local/share";
}

CString CZTDocManager::MimeTypeOf(const CString& fileTypeId) {
  CString type = fileTypeId;
  type.MakeLower();
  type.Replace(u".", u"-");
  type.Replace(u" ", u"-");
  return u"application/x-" + type;
}

void CZTDocManager::RegisterShellFileTypes(BOOL) {
  std::string package =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  std::string types;
  for (const auto& docTemplate : m_templateList) {
    CString id, name, extension;
    docTemplate->GetDocString(id, CMultiDocTemplate::regFileTypeId);
    if (id.IsEmpty()) continue;
    if (!docTemplate->GetDocString(name, CMultiDocTemplate::regFileTypeName) || name.IsEmpty()) name = id;
    docTemplate->GetDocString(extension, CMultiDocTemplate::filterExt);
    const std::string type = XmlText(MimeTypeOf(id));
    package += "  <mime-type type=\"" + type + "\">\n    <comment>" + XmlText(name) + "</comment>\n";
    if (!extension.IsEmpty()) package += "    <glob pattern=\"*" + XmlText(extension) + "\"/>\n";
    package += "  </mime-type>\n";
    types += type + ";";
  }
  package += "</mime-info>\n";
  const CWinApp* app = AfxGetApp();
  const std::string title = app && !app->m_pszAppName.IsEmpty() ? ToUtf8(app->m_pszAppName.str()) : "Zentara 7";
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + title + "\nExec=" +
                            ExecProgram(ProgramPath()) + " -or %f\nMimeType=" + types +
                            "\nTerminal=false\nCategories=Office;\n";
  const std::string home = DataHome();
  const EWrite packageWritten = WriteFile(home + kPackage, package);
  if (packageWritten == EWrite::Failed) return;
  const EWrite entryWritten = WriteFile(home + kEntry, entry);
  if (entryWritten == EWrite::Failed) return;
  if (packageWritten == EWrite::Written || entryWritten == EWrite::Written) UpdateDatabases(home);
}

void CZTDocManager::UnregisterShellFileTypes() {
  const std::string home = DataHome();
  ::unlink((home + kPackage).c_str());
  ::unlink((home + kEntry).c_str());
  UpdateDatabases(home);
}

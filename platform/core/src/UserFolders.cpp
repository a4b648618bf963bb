#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "";
}

// XDG_DOCUMENTS_DIR="$HOME/Papers": the value unquoted, with a leading $HOME put in.
std::string ConfiguredDocuments(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path base = config && *config ? fs::path(config) : fs::path(home) / ".config";
  std::ifstream file(base / "user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with(key) || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return {};
}

// A new empty file "<stem>XXXXXX<extension>" in the folder, made exclusively (mkstemps gives it
// mode 0600); empty when none can be made.
std::string NewUniqueFile(const std::string& folder, const std::string& stem, const std::string& extension) {
  std::string path = folder + "/" + stem + "XXXXXX" + extension;
  const int descriptor = mkstemps(path.data(), int(extension.size()));
  if (descriptor < 0) return {};
  close(descriptor);
  return path;
}

}  // namespace

std::string GetDocumentsFolder() {
  const std::string home = HomeFolder();
  std::error_code error;
  const std::string configured = ConfiguredDocuments(home);
  if (!configured.empty() && fs::is_directory(configured, error)) return configured;
  if (!home.empty() && fs::is_directory(fs::path(home) / "Documents", error)) return (fs::path(home) / "Documents").string();
  return home;
}

std::string NewExportFile(const std::string& prefix, const std::string& extension) {
  std::string cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') cache = xdg;
  else if (const std::string home = HomeFolder(); !home.empty()) cache = home + "/.cache";
  else return {};
  const std::string folder = cache + "/Zentara7/Exports";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  return NewUniqueFile(folder, prefix + "-", extension);
}

std::string GetPrivateTempFolder() {
  std::string root = "/tmp";
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    std::error_code error;
    if (value && *value == '/' && fs::is_directory(value, error)) {
      root = value;
      break;
    }
  }
  const std::string folder = root + "/zentara7-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  struct stat made {};
  // Somebody else's folder, or one others may enter, is no private folder.
  if (lstat(folder.c_str(), &made) != 0 || !S_ISDIR(made.st_mode) || made.st_uid != getuid() || (made.st_mode & 077))
    return {};
  return folder;
}

std::string NewPrivateTempFile(const std::string& prefix, const std::string& extension) {
  const std::string folder = GetPrivateTempFolder();
  if (folder.empty() || prefix.find('/') != std::string::npos || extension.find('/') != std::string::npos) return {};
  return NewUniqueFile(folder, prefix, extension);
}

bool IsInPrivateTempFolder(const std::string& path) {
  const std::string folder = GetPrivateTempFolder();
  if (folder.empty() || path.empty()) return false;
  std::error_code error;
  const fs::path file = fs::weakly_canonical(path, error);
  if (error) return false;
  const fs::path root = fs::canonical(folder, error);
  if (error) return false;
  const fs::path inside = file.lexically_relative(root);
  return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

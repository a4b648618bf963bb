#include "platform/ModuleLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/ModuleDescription.h"

std::string GetModuleFolder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
  const std::string program(path.data(), static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

void* LoadModuleLibrary(const char* fileName) {
  if (!fileName || !*fileName || std::strchr(fileName, '/')) return nullptr;
  const std::string folder = GetModuleFolder();
  if (folder.empty()) return nullptr;
  return dlopen((folder + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
}

namespace {

// A library loaded through its descriptor is named after it ("/proc/self/fd/N"), so the
// descriptor stays open while the library is loaded: no other file may take that name then.
std::mutex g_descriptorLock;
std::multimap<void*, int> g_descriptors;

std::string DescriptorPath(int file) { return "/proc/self/fd/" + std::to_string(file); }

// Why the opened file may not be loaded; empty when it may.
std::string RefusalOf(int file, const std::string& marker) {
  struct stat info{};
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != geteuid() && info.st_uid != 0) return "it belongs to another user";
  if (info.st_mode & (S_IWGRP | S_IWOTH)) return "others may write to it";
  if (GetModuleDescription(DescriptorPath(file)) != marker) return "it is not marked \"" + marker + "\"";
  return std::string();
}

}  // namespace

void* LoadModuleLibraryAt(const std::string& path, const std::string& marker, std::string* reason) {
  std::string refusal;
  void* library = nullptr;
  const int file = path.empty() || path[0] != '/' ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (path.empty() || path[0] != '/') {
    refusal = "its path is not absolute";
  } else if (file < 0) {
    refusal = "it cannot be opened";
  } else if (refusal = RefusalOf(file, marker); refusal.empty()) {
    library = dlopen(DescriptorPath(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) refusal = "it does not load";
  }
  if (library) {
    std::lock_guard lock(g_descriptorLock);
    g_descriptors.emplace(library, file);
  } else if (file >= 0) {
    close(file);
  }
  if (reason) *reason = refusal.empty() ? refusal : path + ": " + refusal;
  return library;
}

std::string GetLoadedModulePath(const char* loadedName) {
  if (!loadedName) return std::string();
  const std::string name = loadedName;
  if (name.rfind("/proc/self/fd/", 0) != 0) return name;
  std::vector<char> target(4096);
  const ssize_t length = readlink(name.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<size_t>(length) >= target.size()) return name;
  return std::string(target.data(), static_cast<size_t>(length));
}

void* GetModuleSymbol(void* library, const char* name) { return library && name ? dlsym(library, name) : nullptr; }

void FreeModuleLibrary(void* library) {
  if (!library) return;
  int file = -1;
  {
    std::lock_guard lock(g_descriptorLock);
    if (const auto found = g_descriptors.find(library); found != g_descriptors.end()) {
      file = found->second;
      g_descriptors.erase(found);
    }
  }
  dlclose(library);
  if (file < 0) return;
  // A library that stays loaded (another user holds it) keeps its name, and so its descriptor.
  if (void* still = dlopen(DescriptorPath(file).c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(still);
    return;
  }
  close(file);
}

#include "platform/ModuleLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/ModuleDescription.h"

namespace {

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::string();
  std::string resolved(real);
  std::free(real);
  return resolved;
}

struct Layout {
  std::string program, libraries, modules, data;
};

Layout FindLayout() {
  Layout layout;
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length > 0 && static_cast<size_t>(length) < path.size())
    layout.program = FolderOf(std::string(path.data(), static_cast<size_t>(length)));
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&FindLayout), &info) && info.dli_fname && info.dli_fname[0] == '/')
    layout.libraries = FolderOf(RealPath(info.dli_fname));
  if (layout.libraries.empty()) layout.libraries = layout.program;
  const bool installed =
      !layout.program.empty() && layout.libraries == RealPath(layout.program + "/../lib/zentara7");
  layout.modules = installed ? layout.libraries + "/plugins" : layout.program;
  const std::string top = installed ? layout.libraries + "/../.." : layout.libraries + "/..";
  const std::string real = RealPath(top);
  layout.data = (real.empty() ? top : real) + "/share/zentara7";
  return layout;
}

// The executable and the libraries stay where they are while the program runs.
const Layout& TheLayout() {
  static const Layout layout = FindLayout();
  return layout;
}

}  // namespace

std::string GetProgramFolder() { return TheLayout().program; }
std::string GetLibraryFolder() { return TheLayout().libraries; }
std::string GetModuleFolder() { return TheLayout().modules; }
std::string GetDataFolder() { return TheLayout().data; }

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

// Why a file may not be loaded by its owner and rights; empty when it may.
std::string RightsRefusal(int file) {
  struct stat info{};
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != geteuid() && info.st_uid != 0) return "it belongs to another user";
  if (info.st_mode & (S_IWGRP | S_IWOTH)) return "others may write to it";
  return std::string();
}

// Why the opened file may not be loaded; empty when it may.
std::string RefusalOf(int file, const std::string& marker) {
  if (std::string refusal = RightsRefusal(file); !refusal.empty()) return refusal;
  if (GetModuleDescription(DescriptorPath(file)) != marker) return "it is not marked \"" + marker + "\"";
  return std::string();
}

// Loads the libraries of the library folder that the opened library needs, each checked as the
// library itself is; the loader then finds them loaded by their names. The handles are given back
// once the library holds its own. Why one was refused, or empty.
std::string LoadDependencies(int file, std::vector<void*>& loaded) {
  const std::string folder = GetLibraryFolder();
  if (folder.empty()) return std::string();
  for (const std::string& name : GetModuleDependencies(DescriptorPath(file))) {
    if (name.empty() || name.find('/') != std::string::npos) continue;
    const std::string path = folder + "/" + name;
    const int dependency = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (dependency < 0) continue;  // not one of ours: the loader looks for it where it always does
    const std::string refusal = RightsRefusal(dependency);
    close(dependency);
    if (!refusal.empty()) return "its library " + path + " is refused: " + refusal;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return "its library " + path + " does not load";
    loaded.push_back(library);
  }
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
    std::vector<void*> dependencies;
    refusal = LoadDependencies(file, dependencies);
    if (refusal.empty()) {
      library = dlopen(DescriptorPath(file).c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!library) refusal = "it does not load";
    }
    for (void* dependency : dependencies) dlclose(dependency);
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

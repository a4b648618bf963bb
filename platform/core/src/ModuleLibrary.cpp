#include "platform/ModuleLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <vector>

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

void* GetModuleSymbol(void* library, const char* name) { return library && name ? dlsym(library, name) : nullptr; }

void FreeModuleLibrary(void* library) {
  if (library) dlclose(library);
}

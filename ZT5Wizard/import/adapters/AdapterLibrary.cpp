#include "AdapterLibrary.h"

#include "platform/ModuleLibrary.h"

void* OpenAdapterLibrary(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  const std::string folder = GetModuleFolder();
  if (folder.empty()) return nullptr;
  // The loader checks the file it opened, and loads that same file, as it does for publishers.
  return LoadModuleLibraryAt(folder + "/" + fileName, "Zentara 7 Adapter");
}

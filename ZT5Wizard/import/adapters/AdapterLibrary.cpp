#include "AdapterLibrary.h"

#include <sys/stat.h>

#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"

void* OpenAdapterLibrary(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  const std::string path = GetModuleFolder() + "/" + fileName;
  struct stat info{};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & (S_IWGRP | S_IWOTH))) return nullptr;
  if (GetModuleDescription(path) != "Zentara 7 Adapter") return nullptr;
  return LoadModuleLibrary(fileName.c_str());
}

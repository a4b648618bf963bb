#pragma once
// Libraries loaded at run time from the program's own module folder: the folder of the running
// executable. A library is always opened by its absolute path there, never searched for by name.
#include <string>

// The folder of the running executable, without a trailing slash; empty when it cannot be told.
std::string GetModuleFolder();
// Opens the library with that file name from the module folder; null for a name with a folder
// part, an empty name, or a library that does not load.
void* LoadModuleLibrary(const char* fileName);
// Opens the library at an absolute path only when it is a regular file owned by the user or by
// root, writable by no one else, whose description note (ModuleDescription.h) is the marker
// exactly. The file is checked and loaded through one open descriptor, so a refused file never
// runs code and a file swapped after the check is not the one loaded. Null when refused, with the
// reason in `reason` when given.
void* LoadModuleLibraryAt(const std::string& path, const std::string& marker, std::string* reason = nullptr);
// The file a loaded library was opened from, given the name the loader knows it by (dladdr's
// dli_fname): a library loaded through its descriptor is named "/proc/self/fd/N", which is
// followed to the file's path; any other name is that path already.
std::string GetLoadedModulePath(const char* loadedName);
void* GetModuleSymbol(void* library, const char* name);
void FreeModuleLibrary(void* library);

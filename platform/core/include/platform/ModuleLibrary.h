#pragma once
// Libraries loaded at run time from the program's own module folder: the folder of the running
// executable. A library is always opened by its absolute path there, never searched for by name.
#include <string>

// The folder of the running executable, without a trailing slash; empty when it cannot be told.
std::string GetModuleFolder();
// Opens the library with that file name from the module folder; null for a name with a folder
// part, an empty name, or a library that does not load.
void* LoadModuleLibrary(const char* fileName);
void* GetModuleSymbol(void* library, const char* name);
void FreeModuleLibrary(void* library);

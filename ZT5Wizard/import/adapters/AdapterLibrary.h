#pragma once
// Opening an adapter library of the program's folder: only a regular file of the user or of root
// that nobody else may write and that carries the adapter description is loaded.
#include <string>

// The library handle, or null when the file is not such a library or does not load.
void* OpenAdapterLibrary(const std::string& fileName);

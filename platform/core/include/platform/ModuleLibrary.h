#pragma once
// Libraries loaded at run time from the program's own module folder, where its plug-ins lie. A
// library is always opened by its absolute path there, never searched for by name.
//
// The build tree keeps programs, libraries and plug-ins together in bin/, with the data in
// share/zentara7 beside it. An install keeps programs in <prefix>/bin, the shared libraries in
// <prefix>/lib/zentara7, the plug-ins in <prefix>/lib/zentara7/plugins and the data in
// <prefix>/share/zentara7; it is told by the shared libraries having been loaded from
// <prefix>/lib/zentara7 beside the program's <prefix>/bin.
#include <string>

// The folder of the running executable, without a trailing slash; empty when it cannot be told.
// The system's other programs lie there.
std::string GetProgramFolder();
// The folder of the system's shared libraries, the one this library was loaded from.
std::string GetLibraryFolder();
// The program's plug-in folder: an install's lib/zentara7/plugins, else the program's folder.
std::string GetModuleFolder();
// The folder of the installed data files (share/zentara7), without a trailing slash.
std::string GetDataFolder();
// Opens the library with that file name from the module folder; null for a name with a folder
// part, an empty name, or a library that does not load.
void* LoadModuleLibrary(const char* fileName);
// Opens the library at an absolute path only when it is a regular file owned by the user or by
// root, writable by no one else, whose description note (ModuleDescription.h) is the marker
// exactly. The file is checked and loaded through one open descriptor, so a refused file never
// runs code and a file swapped after the check is not the one loaded. A library so loaded cannot
// find its own libraries through its run path (the loader names it after the descriptor), so the
// libraries it needs that lie in the library folder are loaded from there first, under the same
// rights check. Null when refused, with the reason in `reason` when given.
void* LoadModuleLibraryAt(const std::string& path, const std::string& marker, std::string* reason = nullptr);
void* GetModuleSymbol(void* library, const char* name);
void FreeModuleLibrary(void* library);

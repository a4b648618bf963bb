#pragma once
// The user's own folders as the desktop names them.
#include <string>

// The documents folder: XDG_DOCUMENTS_DIR of the user's "user-dirs.dirs" (what xdg-user-dir
// reads), else ~/Documents when it exists, else the home folder; empty without a home.
std::string GetDocumentsFolder();
// A new empty file "<prefix>-XXXXXX<extension>" in the user's cache (XDG_CACHE_HOME, else
// ~/.cache) under Zentara7/Exports, made there so that no other file is overwritten: for a
// document that is only shown. Empty when it cannot be made.
std::string NewExportFile(const std::string& prefix, const std::string& extension);
// The program's private temporary folder: "zentara7-<uid>" under XDG_RUNTIME_DIR, else TMPDIR,
// else /tmp, made for the user alone when missing. Empty when it cannot be made or is not a folder
// of the user's own that only the user may enter.
std::string GetPrivateTempFolder();
// A new empty file "<prefix>XXXXXX<extension>" in the private temporary folder, made exclusively
// and readable by the user only; empty when it cannot be made.
std::string NewPrivateTempFile(const std::string& prefix, const std::string& extension);
// Whether the file lies inside that folder (or a folder below it), links resolved.
bool IsInPrivateTempFolder(const std::string& path);

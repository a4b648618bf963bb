#pragma once
// The user's own folders as the desktop names them.
#include <string>

// The documents folder: XDG_DOCUMENTS_DIR of the user's "user-dirs.dirs" (what xdg-user-dir
// reads), else ~/Documents when it exists, else the home folder; empty without a home.
std::string GetDocumentsFolder();

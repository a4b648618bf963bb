#pragma once
// The process's private folder for temporary picture files (mode 0700, removed with its files
// when the process ends). Files are made there by mkstemps, so no name is ever deleted and
// created again.
#include "platform/CString.h"

class CXTempFolder {
public:
  // Creates a new empty file "<prefix>XXXXXX<suffix>" in the folder; false when that fails.
  static bool CreateFile(const char* prefix, const char* suffix, CString& path);
  // Deletes the file when the path is not empty and the file exists; errors are ignored.
  static void RemoveFile(const CString& path);
};

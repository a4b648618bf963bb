#pragma once
// Writes a whole file through a temporary file beside it: write, sync, rename over the target,
// sync the folder. A failure leaves an existing file as it was and removes the temporary.
#include <cstdint>
#include <string>
#include <vector>

class CAtomicFile {
public:
  static bool Write(const std::string& path, const std::vector<uint8_t>& bytes);
  static bool Read(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);

  // What every writer through a temporary file needs: the path's folder ("." without one), the
  // permissions of the file being replaced (a new file those the umask leaves), and a sync of the
  // folder once a file was renamed in it.
  static std::string FolderOf(const std::string& path);
  static unsigned ModeFor(const std::string& path);
  static bool SyncFolder(const std::string& folder);
};

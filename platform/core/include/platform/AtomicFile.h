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
  // The user's extended attributes of the file being replaced (a document's summary) carried over
  // to its replacement; a file system without them has none to carry.
  static void KeepUserAttributes(const std::string& replaced, const std::string& replacement);
};

// The same for a file written piece by piece, so that a large file need not be held in memory:
// the pieces go to the temporary file as they come, Commit puts it over the target, and a writer
// that is never committed (a failed or cancelled run) removes its temporary and leaves an existing
// file as it was. After a failure errno tells why; every later call fails alike.
class CAtomicFileWriter {
public:
  CAtomicFileWriter() = default;
  ~CAtomicFileWriter() { Discard(); }
  CAtomicFileWriter(const CAtomicFileWriter&) = delete;
  CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return m_fd >= 0; }
  bool Append(const void* bytes, size_t count);
  // Mends bytes already appended.
  bool WriteAt(uint64_t offset, const void* bytes, size_t count);
  uint64_t Size() const { return m_size; }
  // The errno of the first failure, 0 while there was none.
  int Error() const { return m_error; }
  // Syncs the temporary, renames it over the target and syncs the folder.
  bool Commit();
  void Discard();

private:
  bool Failed(int error);

  std::string m_path, m_temp;
  int m_fd = -1;
  uint64_t m_size = 0;
  int m_error = 0;
};

#pragma once
// A document streamed into its file through a temporary beside it: an existing file stays as it
// was until Commit puts the whole new one in its place.
#include <string>

#include "pdf/PdfObj.h"
#include "platform/AtomicFile.h"

class CPdfFileSink final : public IPdfSink {
public:
  bool Open(const std::string& path) { return m_file.Open(path); }
  bool Append(const char* bytes, size_t count) override { return m_file.Append(bytes, count); }
  bool Patch(size_t offset, const char* bytes, size_t count) override { return m_file.WriteAt(offset, bytes, count); }
  bool Commit() { return m_file.Commit(); }
  // Why the file could not be written, once it could not.
  int Error() const { return m_file.Error(); }

private:
  CAtomicFileWriter m_file;
};

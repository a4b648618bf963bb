#pragma once
// The framework's archive: a file being stored or loaded, with the document that is serialised.
// Storing passes the bytes on to the file, whose failures pass on as CFileException; the archive
// keeps the first of them, so that a serialiser that swallowed it still fails the save.
#include <optional>

#include "platform/File.h"

class CArchive {
public:
  enum Mode : UINT { store = 0, load = 1 };

  CArchive(CFile* file, UINT mode) : m_file(file), m_mode(mode) {}
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_mode & load) != 0; }
  BOOL IsStoring() const { return (m_mode & load) == 0; }
  CFile* GetFile() const { return m_file; }

  UINT Read(void* data, UINT count);
  void Write(const void* data, UINT count);
  void Flush();
  // Ends the archive; the file stays open for its owner to close.
  void Close();
  void Abort() { m_file = nullptr; }
  // The first failure of the file, if one happened.
  const std::optional<CFileException>& GetFailure() const { return m_failure; }

  // The document being serialised, for its own use.
  void* m_pDocument = nullptr;

private:
  template <class Call>
  auto Guarded(Call call);

  CFile* m_file;
  UINT m_mode;
  std::optional<CFileException> m_failure;
};

#include "platform/Archive.h"

template <class Call>
auto CArchive::Guarded(Call call) {
  try {
    if (!m_file) throw CFileException(CFileException::genericException);
    return call();
  } catch (const CFileException& failure) {
    if (!m_failure) m_failure = failure;
    throw;
  }
}

UINT CArchive::Read(void* data, UINT count) {
  return Guarded([&] {
    if (!IsLoading()) throw CFileException(CFileException::genericException);
    return m_file->Read(data, count);
  });
}

void CArchive::Write(const void* data, UINT count) {
  Guarded([&] {
    if (!IsStoring()) throw CFileException(CFileException::genericException);
    m_file->Write(data, count);
  });
}

void CArchive::Flush() {
  if (m_file && IsStoring()) Guarded([&] { m_file->Flush(); });
}

void CArchive::Close() {
  Flush();
  if (m_failure) throw *m_failure;
  m_file = nullptr;
}

#include "platform/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

ULONG CCountedStream::AddRef() { return ++m_refs; }

ULONG CCountedStream::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT CCountedStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) {
  ULONGLONG base = 0;
  switch (origin) {
    case STREAM_SEEK_SET: break;
    case STREAM_SEEK_CUR: base = m_position; break;
    case STREAM_SEEK_END: base = size(); break;
    default: return E_INVALIDARG;
  }
  const LONGLONG limit = std::numeric_limits<LONGLONG>::max();
  if (base > static_cast<ULONGLONG>(limit)) return E_INVALIDARG;
  const LONGLONG from = static_cast<LONGLONG>(base);
  if (move < -from || (move > 0 && from > limit - move)) return E_INVALIDARG;
  m_position = static_cast<ULONGLONG>(from + move);
  if (newPosition) *newPosition = m_position;
  return S_OK;
}

IStream* CMemoryStream::Create(std::vector<BYTE> bytes) {
  auto* stream = new CMemoryStream;
  stream->m_bytes = std::move(bytes);
  return stream;
}

HRESULT CMemoryStream::Read(void* data, ULONG size, ULONG* read) {
  ULONG count = 0;
  if (m_position < m_bytes.size()) {
    count = static_cast<ULONG>(std::min<ULONGLONG>(size, m_bytes.size() - m_position));
    std::memcpy(data, m_bytes.data() + m_position, count);
    m_position += count;
  }
  if (read) *read = count;
  return S_OK;
}

HRESULT CMemoryStream::Write(const void* data, ULONG size, ULONG* written) {
  if (written) *written = 0;
  const ULONGLONG end = m_position + size;
  try {
    if (end > m_bytes.size()) m_bytes.resize(end);
  } catch (const std::exception&) {
    return E_OUTOFMEMORY;
  }
  if (size) std::memcpy(m_bytes.data() + m_position, data, size);
  m_position = end;
  if (written) *written = size;
  return S_OK;
}

HRESULT CMemoryStream::SetSize(ULONGLONG size) {
  try {
    m_bytes.resize(size);
  } catch (const std::exception&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

IStream* CFileStream::Open(const CString& path, EMode mode) {
  const int flags = mode == eRead ? O_RDONLY : mode == eReadWrite ? O_RDWR : O_RDWR | O_CREAT | O_TRUNC;
  const int fd = ::open(ToUtf8(path.str()).c_str(), flags | O_CLOEXEC, 0644);
  return fd < 0 ? nullptr : new CFileStream(fd);
}

CFileStream::~CFileStream() { ::close(m_fd); }

ULONGLONG CFileStream::size() const {
  struct stat info {};
  return ::fstat(m_fd, &info) == 0 ? static_cast<ULONGLONG>(info.st_size) : 0;
}

HRESULT CFileStream::Read(void* data, ULONG size, ULONG* read) {
  ULONG count = 0;
  HRESULT result = S_OK;
  while (count < size) {
    const ssize_t got = ::pread(m_fd, static_cast<char*>(data) + count, size - count, static_cast<off_t>(m_position + count));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = E_FAIL;
    if (got <= 0) break;
    count += static_cast<ULONG>(got);
  }
  m_position += count;
  if (read) *read = count;
  return result;
}

HRESULT CFileStream::Write(const void* data, ULONG size, ULONG* written) {
  ULONG count = 0;
  HRESULT result = S_OK;
  while (count < size) {
    const ssize_t put = ::pwrite(m_fd, static_cast<const char*>(data) + count, size - count, static_cast<off_t>(m_position + count));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      result = put < 0 && (errno == ENOSPC || errno == EDQUOT) ? STG_E_MEDIUMFULL : E_FAIL;
      break;
    }
    count += static_cast<ULONG>(put);
  }
  m_position += count;
  if (written) *written = count;
  return result;
}

HRESULT CFileStream::Commit(DWORD) { return ::fsync(m_fd) == 0 ? S_OK : E_FAIL; }

HRESULT CFileStream::SetSize(ULONGLONG size) {
  return ::ftruncate(m_fd, static_cast<off_t>(size)) == 0 ? S_OK : E_FAIL;
}

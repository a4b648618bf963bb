#include "platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Stream.h"

namespace {

int causeOf(int error) {
  switch (error) {
    case ENOENT: return CFileException::fileNotFound;
    case EACCES: case EPERM: case EROFS: return CFileException::accessDenied;
    case ENOSPC: case EDQUOT: return CFileException::diskFull;
    case ENAMETOOLONG: case ENOTDIR: return CFileException::badPath;
    default: return CFileException::genericException;
  }
}

}  // namespace

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCWSTR path, UINT flags, CFileException* error) {
  Abort();
  m_path = path ? path : u"";
  const std::string target = ToUtf8(m_path.str());
  int cause = target.empty() ? CFileException::badPath : CFileException::none;
  if (!cause && (flags & modeCreate) && (flags & modeScratch)) {
    m_stream = CFileStream::Open(m_path, CFileStream::eCreate);
    if (!m_stream) cause = causeOf(errno);
  } else if (!cause && (flags & modeCreate)) {
    const size_t slash = target.rfind('/');
    std::string pattern = CAtomicFile::FolderOf(target) + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      cause = causeOf(errno);
    } else {
      ::fchmod(fd, CAtomicFile::ModeFor(target));
      ::close(fd);
      m_temp = name.data();
      m_stream = CreateWriter(FromUtf8(m_temp));
      if (!m_stream) cause = CFileException::accessDenied;
    }
  } else if (!cause) {
    m_stream = CFileStream::Open(m_path, (flags & (modeWrite | modeReadWrite)) ? CFileStream::eReadWrite : CFileStream::eRead);
    if (!m_stream) cause = causeOf(errno);
  }
  if (!cause) return TRUE;
  Abort();
  if (error) *error = CFileException(cause, m_path);
  return FALSE;
}

IStream* CFile::CreateWriter(const CString& tempPath) { return CFileStream::Open(tempPath, CFileStream::eReadWrite); }

UINT CFile::Read(void* data, UINT count) {
  ULONG read = 0;
  if (!m_stream || FAILED(m_stream->Read(data, count, &read))) throw CFileException(CFileException::genericException, m_path);
  return read;
}

void CFile::Write(const void* data, UINT count) {
  ULONG written = 0;
  const HRESULT result = m_stream ? m_stream->Write(data, count, &written) : E_FAIL;
  if (FAILED(result) || written != count)
    throw CFileException(result == STG_E_MEDIUMFULL ? CFileException::diskFull : CFileException::genericException, m_path);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  ULONGLONG at = 0;
  if (!m_stream || from > end || FAILED(m_stream->Seek(offset, from, &at)))
    throw CFileException(CFileException::genericException, m_path);
  return at;
}

void CFile::Flush() {}

void CFile::Close() {
  if (!m_stream) return;
  if (m_temp.empty()) {
    Release();
    return;
  }
  const bool synced = SUCCEEDED(m_stream->Commit(0));
  Release();
  const std::string target = ToUtf8(m_path.str());
  if (synced) CAtomicFile::KeepUserAttributes(target, m_temp);
  if (!synced || ::rename(m_temp.c_str(), target.c_str()) != 0) {
    const int cause = synced ? causeOf(errno) : CFileException::genericException;
    Abort();
    throw CFileException(cause, m_path);
  }
  m_temp.clear();
  // The new file is in place; a folder that cannot be synced leaves it there.
  CAtomicFile::SyncFolder(CAtomicFile::FolderOf(target));
}

void CFile::Abort() {
  Release();
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

void CFile::Release() {
  if (m_stream) m_stream->Release();
  m_stream = nullptr;
}

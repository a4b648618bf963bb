#include "VLZtxx/files/CFileReadBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Storage.h"

using namespace vlx::bytes;

CFileReadBytes::CFileReadBytes(const WCHAR* path, bool openNow) : m_path(path ? path : u"") {
  if (openNow) {
    m_keepOpen = true;
    open();
  }
}

CFileReadBytes::~CFileReadBytes() {
  m_keepOpen = false;
  closeRead(0);
}

void CFileReadBytes::open() {
  if (m_opened) return;
  m_opened = true;
  const std::string path = ToUtf8(m_path.str());
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return;  // missing: stays empty
  const HRESULT kind = StgIsStorageFile(m_path);
  if (kind == S_OK) {
    m_error = StgOpenStorage(m_path, STGM_READ | STGM_SHARE_DENY_WRITE, &m_storage);
  } else if (kind == S_FALSE) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    m_error = m_fd < 0 ? kFileNotFound : 0;
  }
}

bool CFileReadBytes::getStorage(IStorage** storage) {
  open();
  if (storage) {
    *storage = m_storage;
    if (m_storage) m_storage->AddRef();
  }
  return m_storage != nullptr;
}

void CFileReadBytes::release() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (m_storage) m_storage->Release();
  m_storage = nullptr;
}

long CFileReadBytes::readBytes(long count, void* buffer) {
  open();
  if (m_error != 0 || m_fd < 0 || count <= 0 || !buffer) return 0;
  long total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < count) {
    const ssize_t got = ::read(m_fd, out + total, static_cast<size_t>(count - total));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      m_error = kReadFault;
      return 0;
    }
    if (got == 0) break;
    total += got;
  }
  if (total < count) m_error = kHandleEof;
  return total;
}

bool CFileReadBytes::closeRead(long error) {
  if (m_error == kHandleEof) m_error = 0;
  if (m_error == 0) m_error = error;
  if (!m_keepOpen && m_opened) {
    release();
    m_opened = false;
  }
  return m_error == 0;
}

bool CFileReadBytes::renewRead() {
  if (!m_opened) return true;
  if (m_error == kHandleEof) m_error = 0;
  if (m_error == 0 && m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) != 0) m_error = kReadFault;
  return m_error == 0;
}

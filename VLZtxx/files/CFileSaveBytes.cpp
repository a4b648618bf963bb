#include "files/CFileSaveBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Storage.h"

using namespace vlx::bytes;

CFileSaveBytes::CFileSaveBytes(const WCHAR* path) : m_path(path ? path : u"") {}

CFileSaveBytes::~CFileSaveBytes() { closeSave(0); }

// The temporary file beside the target, with the target's permissions; -1 when it cannot be made.
int CFileSaveBytes::makeTemp() {
  const std::string target = ToUtf8(m_path.str());
  const size_t slash = target.rfind('/');
  std::string pattern = CAtomicFile::FolderOf(target) + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = target.empty() ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) {
    m_temp = name.data();
    ::fchmod(fd, CAtomicFile::ModeFor(target));
  }
  return fd;
}

bool CFileSaveBytes::getStorage(IStorage** storage) {
  if (!m_opened) {
    m_opened = true;
    const int fd = makeTemp();
    m_error = fd < 0 ? kAccessDenied : 0;
    if (fd >= 0) {
      ::close(fd);
      m_error = StgCreateDocfile(FromUtf8(m_temp), STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_DENY_WRITE | STGM_READWRITE,
                                 &m_storage);
    }
  }
  if (storage) {
    *storage = m_storage;
    if (m_storage) m_storage->AddRef();
  }
  return m_storage != nullptr;
}

bool CFileSaveBytes::saveBytes(long count, const void* data) {
  if (!m_opened) {
    m_opened = true;
    m_fd = makeTemp();
    m_error = m_fd < 0 ? kAccessDenied : 0;
  }
  if (m_error != 0 || m_storage) return false;
  const auto* bytes = static_cast<const char*>(data);
  for (long done = 0; done < count;) {
    const ssize_t put = ::write(m_fd, bytes + done, static_cast<size_t>(count - done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      m_error = kWriteFault;
      return false;
    }
    done += put;
  }
  return true;
}

bool CFileSaveBytes::closeSave(long error) {
  if (m_error == 0) m_error = error;
  if (m_opened) {
    if (m_error == 0 && !commit()) m_error = m_error ? m_error : kFlushFailed;
    if (m_error != 0) discard();
    m_opened = false;
  }
  return m_error == 0;
}

bool CFileSaveBytes::commit() {
  if (m_storage) {
    // The storage writes and flushes its file itself.
    const HRESULT committed = m_storage->Commit(STGC_ONLYIFCURRENT);
    m_storage->Release();
    m_storage = nullptr;
    if (FAILED(committed)) {
      m_error = committed;
      return false;
    }
  } else {
    const bool synced = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed) return false;
  }
  const std::string target = ToUtf8(m_path.str());
  if (::rename(m_temp.c_str(), target.c_str()) != 0) {
    m_error = kAccessDenied;
    return false;
  }
  m_temp.clear();
  return CAtomicFile::SyncFolder(CAtomicFile::FolderOf(target));
}

void CFileSaveBytes::discard() {
  if (m_storage) m_storage->Release();
  m_storage = nullptr;
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

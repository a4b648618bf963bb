#include "platform/FileProperties.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

bool GetFileFacts(const CString& path, CFileFacts& facts) {
  const std::string name = ToUtf8(path.str());
  struct statx status{};
  if (::statx(AT_FDCWD, name.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) return false;
  facts = CFileFacts();
  facts.size = status.stx_size;
  if (status.stx_mask & STATX_BTIME) facts.created = std::time_t(status.stx_btime.tv_sec);
  facts.modified = std::time_t(status.stx_mtime.tv_sec);
  facts.accessed = std::time_t(status.stx_atime.tv_sec);
  facts.readOnly = ::access(name.c_str(), W_OK) != 0;
  const size_t slash = name.find_last_of('/');
  facts.hidden = name[slash == std::string::npos ? 0 : slash + 1] == '.';
  return true;
}

CUserAttributeWriter::CUserAttributeWriter(const CString& path) {
  const std::string name = ToUtf8(path.str());
  const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  struct stat status{};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  m_fd = fd;
}

CUserAttributeWriter::~CUserAttributeWriter() {
  if (m_fd >= 0) ::close(m_fd);
}

bool CUserAttributeWriter::Write(const std::string& name, const CString& text) {
  if (m_fd < 0 || name.rfind("user.", 0) != 0) return false;
  const std::string value = ToUtf8(text.str());
  return ::fsetxattr(m_fd, name.c_str(), value.data(), value.size(), 0) == 0;
}

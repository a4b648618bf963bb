#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}
}  // namespace

std::string CAtomicFile::FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

unsigned CAtomicFile::ModeFor(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void CAtomicFile::KeepUserAttributes(const std::string& replaced, const std::string& replacement) {
  const ssize_t length = ::listxattr(replaced.c_str(), nullptr, 0);
  if (length <= 0) return;
  std::vector<char> names(size_t(length) + 1, '\0');
  if (::listxattr(replaced.c_str(), names.data(), names.size() - 1) < 0) return;
  for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
    if (std::strncmp(name, "user.", 5) != 0) continue;
    const ssize_t size = ::getxattr(replaced.c_str(), name, nullptr, 0);
    if (size < 0) continue;
    std::vector<char> value(static_cast<size_t>(size));
    const ssize_t read = ::getxattr(replaced.c_str(), name, value.data(), value.size());
    if (read >= 0) ::setxattr(replacement.c_str(), name, value.data(), size_t(read), 0);
  }
}

bool CAtomicFile::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

bool CAtomicFile::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  CAtomicFileWriter writer;
  return writer.Open(path) && writer.Append(bytes.data(), bytes.size()) && writer.Commit();
}

bool CAtomicFileWriter::Failed(int error) {
  m_error = error ? error : EIO;
  Discard();
  errno = m_error;
  return false;
}

bool CAtomicFileWriter::Open(const std::string& path) {
  Discard();
  m_error = 0;
  m_size = 0;
  if (path.empty()) return Failed(ENOENT);
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failed(errno);
  m_path = path;
  m_temp = std::move(temp);
  m_fd = fd;
  return true;
}

bool CAtomicFileWriter::Append(const void* bytes, size_t count) {
  if (m_fd < 0) return Failed(m_error);
  if (!writeAll(m_fd, static_cast<const uint8_t*>(bytes), count)) return Failed(errno);
  m_size += count;
  return true;
}

bool CAtomicFileWriter::WriteAt(uint64_t offset, const void* bytes, size_t count) {
  if (m_fd < 0) return Failed(m_error);
  if (offset > m_size || count > m_size - offset) return Failed(EINVAL);
  const auto* data = static_cast<const uint8_t*>(bytes);
  while (count > 0) {
    const ssize_t n = ::pwrite(m_fd, data, count, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Failed(errno);
    data += n, offset += uint64_t(n), count -= size_t(n);
  }
  return true;
}

bool CAtomicFileWriter::Commit() {
  if (m_fd < 0) return Failed(m_error);
  const bool synced = ::fsync(m_fd) == 0;
  int error = synced ? 0 : errno;
  const bool closed = ::close(m_fd) == 0;
  if (!closed && !error) error = errno;
  m_fd = -1;
  if (!synced || !closed) return Failed(error);
  if (::chmod(m_temp.c_str(), 0644) != 0 || ::rename(m_temp.c_str(), m_path.c_str()) != 0) return Failed(errno);
  m_temp.clear();
  CAtomicFile::SyncFolder(CAtomicFile::FolderOf(m_path));
  return true;
}

void CAtomicFileWriter::Discard() {
  const int error = errno;
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
  errno = error;
}

bool CAtomicFile::Read(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  // Without O_NONBLOCK a FIFO would wait here for a writer; only a regular file is read, and
  // reading one does not heed the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= limit;
  if (ok) {
    bytes.resize(size_t(info.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += size_t(n);
    }
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

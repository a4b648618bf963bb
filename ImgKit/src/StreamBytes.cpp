#include "StreamBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace imgkit {

bool ReadAllBytes(IStream* stream, std::vector<BYTE>& bytes) {
  bytes.clear();
  ULONGLONG size = 0;
  if (!stream || FAILED(stream->Seek(0, STREAM_SEEK_END, &size)) || size > kMaxPictureBytes) return false;
  if (FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr))) return false;
  bytes.resize(size);
  ULONG read = 0;
  if (size > 0 && (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(size), &read)) || read != size)) return false;
  return true;
}

bool ReadFileBytes(const CString& path, std::vector<BYTE>& bytes) {
  IStream* file = CFileStream::Open(path, CFileStream::eRead);
  const bool ok = ReadAllBytes(file, bytes);
  if (file) file->Release();
  return ok;
}

bool WriteAllBytes(IStream* stream, const BYTE* data, size_t length) {
  ULONG written = 0;
  return stream && SUCCEEDED(stream->Write(data, static_cast<ULONG>(length), &written)) && written == length;
}

bool CopyStream(IStream* source, IStream* target) {
  BYTE chunk[4096];
  for (;;) {
    ULONG read = 0;
    if (FAILED(source->Read(chunk, sizeof chunk, &read))) return false;
    if (read == 0) return true;
    if (!WriteAllBytes(target, chunk, read)) return false;
  }
}

namespace {

bool WriteAndSync(int fd, const std::vector<BYTE>& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return fsync(fd) == 0;
}

}  // namespace

bool SaveFileAtomically(const CString& path, const std::vector<BYTE>& bytes) {
  const std::string target = ToUtf8(path.str());
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  const bool written = WriteAndSync(fd, bytes);
  close(fd);
  if (!written || std::rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace imgkit

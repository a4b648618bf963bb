#include "platform/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>

#include "CompoundFile.h"

namespace {

constexpr size_t kMaxName = 31;

bool readAll(const CString& path, std::vector<BYTE>& bytes, size_t limit) {
  const int fd = ::open(ToUtf8(path.str()).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  BYTE piece[65536];
  bool ok = true;
  while (bytes.size() < limit) {
    const ssize_t got = ::read(fd, piece, std::min(sizeof piece, limit - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.insert(bytes.end(), piece, piece + got);
  }
  ::close(fd);
  return ok;
}

bool writeAll(const CString& path, const std::vector<BYTE>& bytes) {
  const int fd = ::open(ToUtf8(path.str()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    ok = put > 0;
    if (ok) done += static_cast<size_t>(put);
  }
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

IStream* copyOf(const std::vector<BYTE>& bytes) { return CMemoryStream::Create(bytes); }

std::vector<BYTE> contentOf(IStream* stream) {
  ULONGLONG size = 0, at = 0;
  stream->Seek(0, STREAM_SEEK_CUR, &at);
  stream->Seek(0, STREAM_SEEK_END, &size);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  if (size) stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  bytes.resize(read);
  stream->Seek(static_cast<LONGLONG>(at), STREAM_SEEK_SET, nullptr);
  return bytes;
}

// Streams by name, compared without case as the format does.
struct CNameLess {
  bool operator()(const CString& a, const CString& b) const { return CString(a).MakeUpper() < CString(b).MakeUpper(); }
};

class CStorageBase : public IStorage {
public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

private:
  std::atomic<ULONG> m_refs{1};
};

// A compound file read whole; each opened stream is a private copy.
class CReadStorage final : public CStorageBase {
public:
  explicit CReadStorage(std::vector<cfb::Stream> streams) {
    for (cfb::Stream& stream : streams) m_streams[CString(stream.name.c_str())] = std::move(stream.bytes);
  }

  HRESULT CreateStream(const WCHAR*, DWORD, IStream** stream) override {
    if (stream) *stream = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT OpenStream(const WCHAR* name, DWORD, IStream** stream) override {
    if (!stream) return E_INVALIDARG;
    *stream = nullptr;
    const auto it = m_streams.find(CString(name ? name : u""));
    if (it == m_streams.end()) return STG_E_FILENOTFOUND;
    *stream = copyOf(it->second);
    return S_OK;
  }
  HRESULT Commit(DWORD) override { return S_OK; }

private:
  std::map<CString, std::vector<BYTE>, CNameLess> m_streams;
};

// Streams held in memory until Commit writes the file.
class CWriteStorage final : public CStorageBase {
public:
  explicit CWriteStorage(const CString& path) : m_path(path) {}

  HRESULT CreateStream(const WCHAR* name, DWORD, IStream** stream) override {
    if (!stream) return E_INVALIDARG;
    *stream = nullptr;
    const CString key(name ? name : u"");
    if (key.IsEmpty() || static_cast<size_t>(key.GetLength()) > kMaxName) return E_INVALIDARG;
    IStream*& held = m_streams[key];
    if (held) held->Release();
    held = CMemoryStream::Create();
    held->AddRef();
    *stream = held;
    return S_OK;
  }
  HRESULT OpenStream(const WCHAR* name, DWORD, IStream** stream) override {
    if (!stream) return E_INVALIDARG;
    *stream = nullptr;
    const auto it = m_streams.find(CString(name ? name : u""));
    if (it == m_streams.end()) return STG_E_FILENOTFOUND;
    it->second->Seek(0, STREAM_SEEK_SET, nullptr);
    it->second->AddRef();
    *stream = it->second;
    return S_OK;
  }
  HRESULT Commit(DWORD) override {
    std::vector<cfb::Stream> streams;
    for (auto& [name, stream] : m_streams) streams.push_back({name.str(), contentOf(stream)});
    return writeAll(m_path, cfb::Compose(streams)) ? S_OK : STG_E_WRITEFAULT;
  }

private:
  ~CWriteStorage() override {
    for (auto& [name, stream] : m_streams) stream->Release();
  }

  CString m_path;
  std::map<CString, IStream*, CNameLess> m_streams;
};

}  // namespace

HRESULT StgIsStorageFile(const CString& path) {
  std::vector<BYTE> head;
  if (!readAll(path, head, 8)) return STG_E_FILENOTFOUND;
  return cfb::HasSignature(head.data(), head.size()) ? S_OK : S_FALSE;
}

HRESULT StgOpenStorage(const CString& path, DWORD, IStorage** storage) {
  if (!storage) return E_INVALIDARG;
  *storage = nullptr;
  std::vector<BYTE> image;
  struct stat info {};
  if (::stat(ToUtf8(path.str()).c_str(), &info) != 0) return STG_E_FILENOTFOUND;
  if (!readAll(path, image, static_cast<size_t>(info.st_size))) return STG_E_READFAULT;
  return StgOpenStorageOnMemory(image.data(), image.size(), storage);
}

HRESULT StgOpenStorageOnMemory(const BYTE* bytes, size_t size, IStorage** storage) {
  if (!storage) return E_INVALIDARG;
  *storage = nullptr;
  if (!bytes || !cfb::HasSignature(bytes, size)) return STG_E_INVALIDHEADER;
  std::vector<cfb::Stream> streams;
  if (!cfb::Parse(std::vector<BYTE>(bytes, bytes + size), streams)) return STG_E_DOCFILECORRUPT;
  *storage = new CReadStorage(std::move(streams));
  return S_OK;
}

HRESULT StgCreateDocfile(const CString& path, DWORD, IStorage** storage) {
  if (!storage) return E_INVALIDARG;
  *storage = nullptr;
  if (!writeAll(path, {})) return STG_E_ACCESSDENIED;
  *storage = new CWriteStorage(path);
  return S_OK;
}

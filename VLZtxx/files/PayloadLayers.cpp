#include "files/PayloadLayers.h"

#include "VLZtsm/XCompressStream.h"
#include "VLZtsm/XProtectStream.h"
#include "files/Protection.h"
#include "platform/Stream.h"
#include "vlx/XPtr.h"

namespace vlx::files {
namespace {

constexpr int kDamaged = 180;
constexpr int kUserListMode = 0x30;  // the key is the user list the file carries


class CStreamHolder {
public:
  explicit CStreamHolder(std::vector<BYTE>& bytes) : m_stream(CMemoryStream::Create(std::move(bytes))) {}
  ~CStreamHolder() { m_stream->Release(); }
  CStreamHolder(const CStreamHolder&) = delete;
  CStreamHolder& operator=(const CStreamHolder&) = delete;
  IStream* get() const { return m_stream; }

  // The stream's content back into the vector.
  bool TakeInto(std::vector<BYTE>& bytes) const {
    ULONGLONG size = 0;
    if (FAILED(m_stream->Seek(0, STREAM_SEEK_END, &size)) || FAILED(m_stream->Seek(0, STREAM_SEEK_SET, nullptr)))
      return false;
    bytes.resize(static_cast<size_t>(size));
    ULONG read = 0;
    return size == 0 || (SUCCEEDED(m_stream->Read(bytes.data(), static_cast<ULONG>(size), &read)) && read == size);
  }

private:
  IStream* m_stream;
};

bool looksCompressed(const std::vector<BYTE>& bytes) { return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B; }

}  // namespace

// Compressed where the bytes lie: only a cipher needs them in a stream.
bool PackLayers(std::vector<BYTE>& bytes, const std::vector<BYTE>& key, bool quick) {
  if (XCompressBytes(bytes, quick ? 1 : -1) != XSTREAM_OK) return false;
  if (key.empty()) return true;
  CStreamHolder stream(bytes);
  if (XProtectStream(stream.get(), 0, reinterpret_cast<const char*>(key.data()), static_cast<int>(key.size())) != XSTREAM_OK)
    return false;
  return stream.TakeInto(bytes);
}

int UnpackLayers(std::vector<BYTE>& bytes, bool isProtected, bool isCompressed, const XIFHolder* host, int mode,
                 const CString& userList, CString* unlockedWith) {
  if (isProtected) {
    const std::vector<BYTE> sealed = bytes;
    // Each attempt starts from the sealed bytes; a wrong key deciphers to noise, so what must be
    // a compressed stream is none.
    const auto unlocks = [&](const CString& typed) {
      std::vector<BYTE> attempt = sealed;
      CStreamHolder stream(attempt);
      if (ztxcrypt::UnprotectStream(stream.get(), typed, mode, userList) != 0 || !stream.TakeInto(attempt)) return false;
      if (isCompressed && !looksCompressed(attempt)) return false;
      bytes = std::move(attempt);
      if (unlockedWith) *unlockedWith = mode == kUserListMode ? userList : typed;
      return true;
    };
    if (!ztxcrypt::FindPassword(host, mode, unlocks)) return ztxcrypt::kNotDeciphered;
  }
  if (isCompressed && XDecompressBytes(bytes) != XSTREAM_OK) return isProtected ? ztxcrypt::kNotDeciphered : kDamaged;
  return 0;
}

}  // namespace vlx::files

#include "VLZtsm/XProtectStream.h"

#include <cstring>
#include <mutex>
#include <new>

#include "platform/ByteIO.h"
#include "streams/CStreamCipher.h"
#include "streams/CStreamRewriter.h"
#include "streams/StreamContent.h"

namespace {

constexpr size_t kHeaderLength = 10;
constexpr char kMark[] = "crypt.";
constexpr char kOldHeader[] = "protected.";

std::mutex g_settingsLock;
XProtectSettings g_settings;

std::vector<uint8_t> Header(int keyLength) {
  CByteWriter header;
  header.Bytes(kMark, sizeof kMark - 1);
  header.U32(static_cast<uint32_t>(keyLength));
  return header.Data();
}

int Protect(IStream* stream, std::span<const uint8_t> key) {
  CStreamCipher cipher(key, XGetProtectSettings());
  std::vector<uint8_t> content = Header(static_cast<int>(key.size()));
  const int read = ReadStreamContent(stream, content);
  if (read != XSTREAM_OK) return read;
  cipher.Encipher(content.data(), content.size());
  CStreamRewriter rewriter(stream);
  return rewriter.Begin(content.size()) && rewriter.Write(content.data(), content.size()) && rewriter.Finish()
             ? XSTREAM_OK
             : XSTREAM_FAILED;
}

int Unprotect(IStream* stream, std::span<const uint8_t> key) {
  std::vector<uint8_t> content;
  const int read = ReadStreamContent(stream, content);
  if (read != XSTREAM_OK) return read;
  if (content.size() < kHeaderLength) return XSTREAM_NOT_WRITTEN;
  CStreamCipher cipher(key, XGetProtectSettings());
  cipher.Decipher(content.data(), content.size());
  const bool ours = std::equal(content.begin(), content.begin() + kHeaderLength, Header(static_cast<int>(key.size())).begin());
  const bool old = std::memcmp(content.data(), kOldHeader, kHeaderLength) == 0;
  if (!ours && !old) return XSTREAM_WRONG_KEY;
  CStreamRewriter rewriter(stream);
  const size_t payload = content.size() - kHeaderLength;
  if (!(rewriter.Begin(payload) && rewriter.Write(content.data() + kHeaderLength, payload) && rewriter.Finish()))
    return XSTREAM_FAILED;
  return payload > 0 ? XSTREAM_OK : XSTREAM_NOT_WRITTEN;
}

}  // namespace

int XProtectStream(IStream* stream, int mode, const char* key, int keyLength) {
  if (!stream) return XSTREAM_NOT_WRITTEN;
  try {
    uint64_t size = 0;
    if (const int checked = StreamSize(stream, size); checked != XSTREAM_OK) return checked;
    if (!key || keyLength < 1) return XSTREAM_NOT_WRITTEN;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(key), static_cast<size_t>(keyLength));
    switch (mode) {
      case 0: return Protect(stream, bytes);
      case 1: return Unprotect(stream, bytes);
      default: return XSTREAM_NOT_WRITTEN;
    }
  } catch (const std::bad_alloc&) {
    return XSTREAM_FAILED;
  }
}

bool XSetProtectSettings(const XProtectSettings& settings) {
  if (!settings.IsValid()) return false;
  std::lock_guard lock(g_settingsLock);
  g_settings = settings;
  return true;
}

XProtectSettings XGetProtectSettings() {
  std::lock_guard lock(g_settingsLock);
  return g_settings;
}

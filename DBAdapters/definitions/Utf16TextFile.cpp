#include "definitions/Utf16TextFile.h"

#include <cstdint>
#include <vector>

#include "platform/AtomicFile.h"

namespace dbadapter {
namespace {

// Far above any definition or query file: a larger file is refused rather than read into memory.
constexpr size_t kMostBytes = 64u << 20;

std::u16string Decoded(const std::vector<uint8_t>& bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3)).str();
  const size_t first = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE ? 2 : 0;
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // An odd last byte is no character and is left out.
  for (size_t i = first; i + 1 < bytes.size(); i += 2) text.push_back(char16_t(bytes[i] | bytes[i + 1] << 8));
  return text;
}

}  // namespace

bool ReadUtf16Text(const CString& path, std::u16string& text) {
  text.clear();
  std::vector<uint8_t> bytes;
  if (path.IsEmpty() || !CAtomicFile::Read(ToUtf8(path.str()), bytes, kMostBytes)) return false;
  const std::u16string decoded = Decoded(bytes);
  text.reserve(decoded.size());
  for (size_t i = 0; i < decoded.size(); ++i)
    if (!(decoded[i] == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n')) text.push_back(decoded[i]);
  return true;
}

bool WriteUtf16Text(const CString& path, const std::u16string& text) {
  if (path.IsEmpty()) return false;
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  bytes.reserve(2 + text.size() * 2);
  auto put = [&](char16_t c) { bytes.push_back(uint8_t(c & 0xFF)), bytes.push_back(uint8_t(c >> 8)); };
  for (char16_t c : text) {
    if (c == u'\n') put(u'\r');
    put(c);
  }
  return CAtomicFile::Write(ToUtf8(path.str()), bytes);
}

std::u16string Trimmed(std::u16string_view text) {
  constexpr std::u16string_view kSpace = u" \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::u16string_view::npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

}  // namespace dbadapter

#include "values/MarkupA85.h"

#include "VLZtxx/files/Ascii85.h"

namespace ZT4 {

namespace {

constexpr size_t kOneLine = 80;
constexpr size_t kLineLength = 72;
constexpr std::string_view kLineBreak = "\n    ";

std::string spreadBrackets(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ']' && i + 1 < text.size() && text[i + 1] == ']') {
      out += "] ] ";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string cutLines(const std::string& text) {
  if (text.size() <= kOneLine) return text;
  std::string out;
  for (size_t at = 0; at < text.size(); at += kLineLength) {
    out += kLineBreak;
    out.append(text, at, kLineLength);
  }
  out += kLineBreak;
  return out;
}

}  // namespace

std::string EncodeA85Text(const void* bytes, size_t length) {
  std::string encoded;
  nsPID::Ascii85Encode(bytes, length, encoded);
  return cutLines(spreadBrackets(encoded));
}

std::string EncodeA85Block(const void* bytes, size_t length) {
  std::string inner;
  nsPID::Ascii85Encode(bytes, length, inner);
  return EncodeA85Text(inner);
}

std::string CleanA85Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 4) == "] ] ") {
      out += "]]";
      i += 3;
      continue;
    }
    const char c = text[i];
    if (c != '\r' && c != '\n' && c != '\t' && c != ' ') out += c;
  }
  return out;
}

bool DecodeA85Text(std::string_view text, std::vector<BYTE>& bytes) {
  bytes.clear();
  const std::string clean = CleanA85Text(text);
  if (clean.empty()) return false;
  const size_t size = nsPID::Ascii85Decode(clean.c_str(), 0, nullptr);
  bytes.resize(size);
  if (size) bytes.resize(nsPID::Ascii85Decode(clean.c_str(), size, bytes.data()));
  return bytes.size() == size;
}

}  // namespace ZT4

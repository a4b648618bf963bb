#include "values/MarkupNumbers.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace ZT4 {

namespace {

std::string_view skipSpace(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

// Like the C conversions: an optional sign, then digits of the base; overflow wraps to 32 bits.
bool parseUnsigned(std::string_view text, int base, uint64_t& value, bool& negative) {
  text = skipSpace(text);
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (base == 0) {
    base = 10;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && text.size() > 2 &&
        std::isxdigit(static_cast<unsigned char>(text[2]))) {
      base = 16;
      text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '0') {
      base = 8;
    }
  } else if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  size_t used = 0;
  value = 0;
  for (; used < text.size(); ++used) {
    const char c = text[used];
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : std::isalpha(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                                               : 99;
    if (digit >= base) break;
    value = (value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit)) & 0xFFFFFFFFFFull;
  }
  return used > 0;
}

}  // namespace

bool ParseInt(std::string_view text, LONG& value) {
  uint64_t magnitude = 0;
  bool negative = false;
  if (!parseUnsigned(text, 0, magnitude, negative)) return false;
  const uint32_t low = static_cast<uint32_t>(magnitude);
  value = static_cast<LONG>(negative ? 0u - low : low);
  return true;
}

bool ParseHex(std::string_view text, DWORD& value) {
  uint64_t magnitude = 0;
  bool negative = false;
  if (!parseUnsigned(text, 16, magnitude, negative)) return false;
  const uint32_t low = static_cast<uint32_t>(magnitude);
  value = negative ? 0u - low : low;
  return true;
}

bool ParseReal(std::string_view text, double& value) {
  text = skipSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (end == text.data() || (error != std::errc() && error != std::errc::result_out_of_range)) return false;
  value = parsed;
  return true;
}

std::string FormatInt(LONG value) { return std::to_string(value); }

std::string FormatReal(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace ZT4

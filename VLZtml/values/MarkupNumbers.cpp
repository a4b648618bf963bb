#include "values/MarkupNumbers.h"

#include <algorithm>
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

// Like "%f" into a value of the type; a value out of its range reads as 0.
template <class Floating>
bool parseFloating(std::string_view text, double& value) {
  text = skipSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Floating parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (end == text.data() || (error != std::errc() && error != std::errc::result_out_of_range)) return false;
  value = parsed;
  return true;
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

bool ParseReal(std::string_view text, double& value) { return parseFloating<float>(text, value); }

bool ParseDouble(std::string_view text, double& value) { return parseFloating<double>(text, value); }

namespace {

// A decimal number as its significant digits times a power of ten. Digits past the first 40 only
// tell whether anything was dropped.
struct CDecimal {
  static constexpr size_t kMaxDigits = 40;
  static constexpr long kMaxExponent = 100000;
  std::string digits;
  long exponent = 0;
  bool negative = false, dropped = false;

  bool Parse(std::string_view text) {
    text = skipSpace(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      negative = text.front() == '-';
      text.remove_prefix(1);
    }
    size_t at = 0;
    bool any = takeDigits(text, at, false);
    if (at < text.size() && text[at] == '.') any = takeDigits(text, ++at, true) || any;
    if (!any) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) exponent += powerOfTen(text.substr(at + 1));
    return true;
  }

  // The value in units of 10^-scale, to the nearest (ties to even); false when it passes 64 bits.
  bool Scaled(long scale, uint64_t& value) const {
    const long shift = std::clamp(exponent + scale, -kMaxExponent, kMaxExponent);
    const long kept = static_cast<long>(digits.size()) + std::min(shift, 0L);
    value = 0;
    for (long i = 0; i < kept; ++i)
      if (!push(value, digits[static_cast<size_t>(i)] - '0')) return false;
    for (long i = 0; i < shift && !digits.empty(); ++i)
      if (!push(value, 0)) return false;
    if (shift >= 0 || kept < 0) return true;
    const std::string_view rest = std::string_view(digits).substr(static_cast<size_t>(kept));
    const bool aboveHalf = rest.front() > '5' || (rest.front() == '5' && (dropped || rest.find_first_not_of('0', 1) != std::string_view::npos));
    const bool half = rest.front() == '5' && !aboveHalf;
    if (!aboveHalf && !(half && (value & 1))) return true;
    if (value == UINT64_MAX) return false;
    ++value;
    return true;
  }

private:
  bool takeDigits(std::string_view text, size_t& at, bool fraction) {
    const size_t start = at;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
      const char digit = text[at];
      if (digits.empty() && digit == '0') {
        if (fraction) --exponent;
        continue;
      }
      if (digits.size() < kMaxDigits) {
        digits += digit;
        if (fraction) --exponent;
      } else {
        dropped = dropped || digit != '0';
        if (!fraction) ++exponent;
      }
    }
    return at > start;
  }
  // The exponent's value, held within the largest exponent that matters.
  static long powerOfTen(std::string_view text) {
    bool minus = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      minus = text.front() == '-';
      text.remove_prefix(1);
    }
    long power = 0;
    for (size_t at = 0; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
      power = std::min(power * 10 + (text[at] - '0'), kMaxExponent);
    return minus ? -power : power;
  }
  static bool push(uint64_t& value, int digit) {
    if (value > (UINT64_MAX - static_cast<uint64_t>(digit)) / 10) return false;
    value = value * 10 + static_cast<uint64_t>(digit);
    return true;
  }
};

}  // namespace

bool ParseCurrency(std::string_view text, LONGLONG& value) {
  CDecimal decimal;
  if (!decimal.Parse(text)) return false;
  uint64_t magnitude = 0;
  const uint64_t limit = decimal.negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  if (!decimal.Scaled(4, magnitude) || magnitude > limit) {
    value = INT64_MIN;
    return true;
  }
  value = decimal.negative ? static_cast<LONGLONG>(0 - magnitude) : static_cast<LONGLONG>(magnitude);
  return true;
}

std::string FormatInt(LONG value) { return std::to_string(value); }

std::string FormatReal(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace ZT4

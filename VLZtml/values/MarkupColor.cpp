#include "values/MarkupColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "values/MarkupNumbers.h"

namespace ZT4 {

std::string FormatColorRef(COLORREF color) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
  return text;
}

COLORREF ParseColorRef(std::string_view text) {
  DWORD value = 0;
  if (text.empty() || !ParseHex(text, value)) return 0;
  return value == kNoColor ? value : value & 0x00FFFFFF;
}

namespace {

DWORD channel(std::optional<double> fraction) {
  if (!fraction) return 0;
  const double scaled = std::floor(*fraction * 255 + 0.5);
  return static_cast<DWORD>(std::clamp(scaled, 0.0, 255.0));
}

}  // namespace

COLORREF ColorFromFractions(std::optional<double> red, std::optional<double> green, std::optional<double> blue) {
  return channel(red) + channel(green) * 256 + channel(blue) * 65536;
}

}  // namespace ZT4

#pragma once
// The trailing-zero rule of number and money formats, applied to a text the platform formatted.
#include <string>
#include <string_view>

#include "platform/FixedText.h"
#include "platform/Types.h"

class CTrailingZeros {
public:
  enum EMode : int16_t { kKeep = 0, kKeepOneDigit = 1, kStrip = 2 };

  // Works on the digits between the first and the last digit of the text; signs, brackets and
  // symbols around them stay. A separator holding a digit, or a text without it, is left alone.
  static void Apply(std::u16string& text, int16_t mode, std::u16string_view decimalSep);

  // The rule as a format record holds it: only when the mode, the separator and at least one
  // decimal digit are set.
  template <class Style>
  static void Apply(std::u16string& text, const Style& style) {
    constexpr LONG kNeeded = Style::M_TRAILING_ZEROS | Style::M_DECIMAL_SEP | Style::M_NUM_DIGITS;
    if ((style.members & kNeeded) != kNeeded || style.numDigits < 1) return;
    Apply(text, style.trailingZeros, FixedTextView(style.decimalSep));
  }
};

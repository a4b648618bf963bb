#pragma once
// Colours in the markup format: the colour reference in hexadecimal (blue, green, red), or three
// fractions. The top byte marks "no colour" only in the exact value 0xFF000000.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace ZT4 {

constexpr COLORREF kNoColor = 0xFF000000;

std::string FormatColorRef(COLORREF color);
// The value of a `colorref` text: 0 when it reads as no number.
COLORREF ParseColorRef(std::string_view text);
// Red, green and blue as fractions of full intensity; a missing one counts 0.
COLORREF ColorFromFractions(std::optional<double> red, std::optional<double> green, std::optional<double> blue);

}  // namespace ZT4

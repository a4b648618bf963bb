#pragma once
// Numbers as the markup format writes and reads them: integers in decimal, read with the C
// conversion "%i" (decimal, "0x" hexadecimal, octal after a leading 0); reals written as the
// shortest decimal text of a single-precision value and read into one.
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace ZT4 {

// False, leaving the value, when the text holds no number.
bool ParseInt(std::string_view text, LONG& value);
bool ParseHex(std::string_view text, DWORD& value);
// The value passes through a 32-bit float.
bool ParseReal(std::string_view text, double& value);
// Amounts are taken exactly: a number to the nearest double, a currency decimal by decimal into
// ten-thousandths (ties to even). A currency beyond the 64-bit range is the smallest value.
bool ParseDouble(std::string_view text, double& value);
bool ParseCurrency(std::string_view text, LONGLONG& value);

std::string FormatInt(LONG value);
std::string FormatReal(double value);

}  // namespace ZT4

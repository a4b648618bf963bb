#pragma once
// The OLE currency: a signed 64-bit count of ten-thousandths. The most negative count is never a
// valid amount here: the Windows conversion produced it for amounts out of range, so it stands
// for nothing and every conversion that would reach it fails instead.
#include "platform/Types.h"

using CY = LONGLONG;

constexpr CY kCurrencyMax = 0x7FFFFFFFFFFFFFFFLL;  // 922337203685477.5807
constexpr CY kCurrencyMin = -kCurrencyMax;
constexpr LONGLONG kCurrencyScale = 10000;

// Rounds to the nearest ten-thousandth, ties to even, as the variant conversion does. False, and
// `out` untouched, for a value that is not a number or lies outside kCurrencyMin..kCurrencyMax.
bool CurrencyFromDouble(double value, CY& out);
double CurrencyToDouble(CY value);

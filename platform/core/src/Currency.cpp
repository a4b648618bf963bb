#include "platform/Currency.h"

#include <cfenv>
#include <cmath>
#include <limits>

bool CurrencyFromDouble(double value, CY& out) {
  if (!std::isfinite(value) || !(std::fabs(value) < 1e15)) return false;
  // The whole part scales exactly in integers; only the fraction is scaled in double, like the
  // variant conversion, so that its ties (0.00025 -> 2.5) are ours too.
  const double whole = std::trunc(value);
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double fraction = std::nearbyint((value - whole) * static_cast<double>(kCurrencyScale));
  std::fesetround(mode);
  const __int128 scaled = static_cast<__int128>(static_cast<LONGLONG>(whole)) * kCurrencyScale + static_cast<LONGLONG>(fraction);
  if (scaled <= std::numeric_limits<LONGLONG>::min() || scaled > std::numeric_limits<LONGLONG>::max()) return false;
  out = static_cast<CY>(scaled);
  return true;
}

double CurrencyToDouble(CY value) {
  return static_cast<double>(static_cast<long double>(value) / kCurrencyScale);
}

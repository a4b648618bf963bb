#include "platform/Currency.h"

#include <cfenv>
#include <cmath>

bool CurrencyFromDouble(double value, CY& out) {
  if (!std::isfinite(value)) return false;
  // Scaled in double like the variant conversion, so that its ties (0.00025 -> 2.5) are ours too.
  const double scaled = value * static_cast<double>(kCurrencyScale);
  const double limit = 9223372036854775808.0;  // 2^63, exact
  if (!(scaled < limit && scaled > -limit)) return false;
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(scaled);
  std::fesetround(mode);
  out = static_cast<CY>(rounded);
  return true;
}

double CurrencyToDouble(CY value) {
  return static_cast<double>(static_cast<long double>(value) / kCurrencyScale);
}

#include <cmath>

#include "vlx/XProperty.h"

namespace {
constexpr double kTolerance = 1.1920928955078125e-7;  // 2^-23
constexpr double kScale = 144.0;
}  // namespace

bool IsNearlyEqual(double a, double b) {
  // NaN fails the comparison, so it equals nothing.
  return std::fabs(a - b) * kScale <= kTolerance;
}

bool IsNearlyEqualPair(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  return IsNearlyEqual(a.first, b.first) && IsNearlyEqual(a.second, b.second);
}

#include "cff/CharString.h"

#include <cmath>
#include <limits>

void CCharString::PushInt(int64_t v) {
  if (v >= -107 && v <= 107) {
    m_bytes.push_back(uint8_t(v + 139));
  } else if (v >= 108 && v <= 1131) {
    m_bytes.push_back(uint8_t(247 + (v - 108) / 256));
    m_bytes.push_back(uint8_t((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    m_bytes.push_back(uint8_t(251 + (-v - 108) / 256));
    m_bytes.push_back(uint8_t((-v - 108) % 256));
  } else if (v >= -32768 && v <= 32767) {
    m_bytes.push_back(28);
    m_bytes.push_back(uint8_t(v >> 8 & 0xFF));
    m_bytes.push_back(uint8_t(v & 0xFF));
  } else {
    const int64_t half = v / 2;
    PushInt(half);
    PushInt(v - half);
    m_bytes.push_back(12);
    m_bytes.push_back(10);  // add
  }
}

void CCharString::PushPoint(double x, double y) {
  // Coordinates of a glyph are font units; anything beyond the reach of two 16-bit halves is
  // held at that reach rather than wrapped.
  constexpr double kReach = 65534;
  for (double v : {x, y}) {
    const double rounded = std::floor(v + 0.5);
    PushInt(std::isfinite(rounded) ? int64_t(std::fmax(-kReach, std::fmin(kReach, rounded))) : 0);
  }
}

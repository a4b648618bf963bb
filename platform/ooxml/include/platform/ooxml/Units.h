#pragma once
// Lengths of Office Open XML: slides are laid out in points and stored in English Metric Units.
#include <cmath>
#include <cstdint>

namespace ooxml {

constexpr int64_t kEmuPerPoint = 12700;

inline int64_t PointsToEmu(double points) { return std::llround(points * kEmuPerPoint); }

}  // namespace ooxml

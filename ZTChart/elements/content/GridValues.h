#pragma once
// Reading and writing the box-content grid's per-row and per-column values: an index outside
// the grid reads 0 and writes nothing.
#include <span>

namespace gridvalues {

inline double at(std::span<const double> values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0.0;
}

inline void put(std::span<double> values, int index, double value) {
  if (index >= 0 && index < static_cast<int>(values.size())) values[index] = value;
}

}  // namespace gridvalues

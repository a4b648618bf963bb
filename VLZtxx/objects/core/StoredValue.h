#pragma once
// Reads one fixed-width value of a property; replayed values need not be aligned.
#include <cstring>

namespace vlx {

template <class T>
T StoredValue(const void* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

}  // namespace vlx

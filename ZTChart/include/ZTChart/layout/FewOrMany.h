#pragma once
// Values kept in place while they are few and on the heap past that: a box's layout mostly has a
// handful of cells, columns or items, and those need no heap block.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

template <class T, size_t N>
class CFewOrMany {
public:
  CFewOrMany() = default;
  CFewOrMany(const CFewOrMany&) = delete;
  CFewOrMany& operator=(const CFewOrMany&) = delete;

  // `size` values, each `fill`, in place of those held before.
  std::span<T> Assign(size_t size, const T& fill) {
    if (size <= N) {
      std::fill_n(m_few.begin(), size, fill);
      m_values = std::span<T>(m_few).first(size);
    } else {
      m_many.assign(size, fill);
      m_values = m_many;
    }
    return m_values;
  }
  std::span<T> Values() const { return m_values; }

private:
  std::array<T, N> m_few{};
  std::vector<T> m_many;
  std::span<T> m_values;
};

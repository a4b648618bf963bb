#pragma once
// The lengths of one box-content grid in a single block, since a chart keeps one grid a box: the
// column widths, the row heights, the heights of the rows above and below the box, and the room
// of the gridlines between columns and between rows. Lengths are inches.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

class CGridLengths {
public:
  // Sizes the grid with every length 0; the gridlines are the ones between the columns and rows.
  void Reset(int rows, int columns, int aboveRows, int belowRows) {
    const int counts[kKept] = {columns, rows, aboveRows, belowRows};
    std::uint32_t end = 0;
    for (int part = 0; part < kKept; ++part) m_ends[part] = end += static_cast<std::uint32_t>(std::max(0, counts[part]));
    end = endOf(kHGridlines);
    m_values = end ? std::make_unique<double[]>(end) : nullptr;
  }
  void Clear() {
    m_values.reset();
    m_ends = {};
  }

  std::span<double> ColumnWidths() { return part(kColumns); }
  std::span<double> RowHeights() { return part(kRows); }
  std::span<double> AboveHeights() { return part(kAbove); }
  std::span<double> BelowHeights() { return part(kBelow); }
  std::span<double> VGridlines() { return part(kVGridlines); }
  std::span<double> HGridlines() { return part(kHGridlines); }
  std::span<const double> ColumnWidths() const { return part(kColumns); }
  std::span<const double> RowHeights() const { return part(kRows); }
  std::span<const double> AboveHeights() const { return part(kAbove); }
  std::span<const double> BelowHeights() const { return part(kBelow); }
  std::span<const double> VGridlines() const { return part(kVGridlines); }
  std::span<const double> HGridlines() const { return part(kHGridlines); }

private:
  enum EPart : int { kColumns, kRows, kAbove, kBelow, kVGridlines, kHGridlines, kParts };
  // The parts whose ends are kept; the gridlines follow them, one fewer than the columns and the
  // rows, so that the grid takes no word for their ends.
  static constexpr int kKept = kVGridlines;

  // Where the part ends in the block; a part begins where the one before it ends.
  std::uint32_t endOf(int which) const {
    if (which < kKept) return which < 0 ? 0 : m_ends[which];
    const std::uint32_t columns = m_ends[kColumns], rows = m_ends[kRows] - columns;
    const std::uint32_t vertical = m_ends[kBelow] + (columns ? columns - 1 : 0);
    return which == kVGridlines ? vertical : vertical + (rows ? rows - 1 : 0);
  }
  std::span<double> part(EPart which) const {
    const std::uint32_t begin = endOf(which - 1);
    return {m_values.get() + begin, endOf(which) - begin};
  }

  std::unique_ptr<double[]> m_values;
  std::array<std::uint32_t, kKept> m_ends{};
};

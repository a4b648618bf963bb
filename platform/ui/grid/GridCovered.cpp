// Covered cells: ranges that the grid shows as one cell, the top left one. Each range is listed
// under every row it spans, so that finding a cell's cover looks at that row's covers only.
#include <algorithm>

#include "platform/ui/grid/GridCore.h"

namespace {
bool RangesOverlap(const CGXRange& a, const CGXRange& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
}  // namespace

void CGXGridCore::SetCoveredCellsRowCol(ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right) {
  const CGXRange range(top, left, bottom, right);
  // A new range replaces every one it overlaps: those are found in its rows.
  std::vector<CGXRange> replaced;
  for (auto row = m_covered.lower_bound(top); row != m_covered.end() && row->first <= bottom; ++row)
    for (const CGXRange& old : row->second)
      if (RangesOverlap(old, range) && std::find(replaced.begin(), replaced.end(), old) == replaced.end())
        replaced.push_back(old);
  for (const CGXRange& old : replaced)
    for (ROWCOL r = old.top; r <= old.bottom; ++r) {
      std::vector<CGXRange>& ranges = m_covered[r];
      std::erase(ranges, old);
      if (ranges.empty()) m_covered.erase(r);
    }
  if (top != bottom || left != right)
    for (ROWCOL r = top; r <= bottom; ++r) m_covered[r].push_back(range);
  Redraw();
}

bool CGXGridCore::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) const {
  const auto found = m_covered.find(row);
  if (found == m_covered.end()) return false;
  for (const CGXRange& covered : found->second)
    if (covered.IsCellInRange(row, col)) {
      range = covered;
      return true;
    }
  return false;
}

std::vector<CGXRange> CGXGridCore::GetCoveredRanges() const {
  std::vector<CGXRange> all;
  for (const auto& [row, ranges] : m_covered)
    for (const CGXRange& range : ranges)
      if (range.top == row) all.push_back(range);
  return all;
}

CGXRange CGXGridCore::WithCovers(CGXRange range) const {
  CGXRange covered;
  for (const auto& [r, c] : {std::pair(range.top, range.left), std::pair(range.bottom, range.right)})
    if (GetCoveredCellsRowCol(r, c, covered)) {
      range.top = std::min(range.top, covered.top);
      range.left = std::min(range.left, covered.left);
      range.bottom = std::max(range.bottom, covered.bottom);
      range.right = std::max(range.right, covered.right);
    }
  return range;
}

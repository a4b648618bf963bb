// Covered cells: ranges that the grid shows as one cell, the top left one.
#include <algorithm>

#include "platform/ui/grid/GridCore.h"

void CGXGridCore::SetCoveredCellsRowCol(ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right) {
  const CGXRange range(top, left, bottom, right);
  // A new range replaces every one it overlaps.
  std::erase_if(m_covered, [&](const CGXRange& old) {
    return old.left <= range.right && range.left <= old.right && old.top <= range.bottom && range.top <= old.bottom;
  });
  if (top != bottom || left != right) m_covered.push_back(range);
  Redraw();
}

bool CGXGridCore::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) const {
  const auto found = std::find_if(m_covered.begin(), m_covered.end(),
                                  [&](const CGXRange& covered) { return covered.IsCellInRange(row, col); });
  if (found == m_covered.end()) return false;
  range = *found;
  return true;
}

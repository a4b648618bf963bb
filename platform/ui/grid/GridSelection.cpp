// The grid's selection: one range, or with the Ctrl key several; the bounds of them all answer
// for the grid's one selected range.
#include <algorithm>
#include <iterator>
#include <set>

#include "GridTable.h"
#include "platform/ui/grid/GridCore.h"

namespace {

std::vector<ROWCOL> SelectedLines(const std::vector<CGXRange>& ranges, bool rows) {
  std::set<ROWCOL> lines;
  for (const CGXRange& range : ranges)
    for (ROWCOL line = rows ? range.top : range.left, last = rows ? range.bottom : range.right; line <= last; ++line)
      lines.insert(line);
  return {lines.begin(), lines.end()};
}

}  // namespace

void CGXGridCore::SetSelection(const CGXRange& range) {
  SetSelectedRanges(range.IsValid() ? std::vector<CGXRange>{range} : std::vector<CGXRange>());
}

void CGXGridCore::SetSelectedRanges(const std::vector<CGXRange>& ranges) {
  m_ranges.clear();
  if (m_param.m_bAllowSelection)
    std::ranges::copy_if(ranges, std::back_inserter(m_ranges), [](const CGXRange& range) { return range.IsValid(); });
  if (!m_param.m_bMultipleSelection && m_ranges.size() > 1) m_ranges.resize(1);
  m_selection = m_ranges.empty() ? CGXRange() : m_ranges.front();
  for (const CGXRange& range : m_ranges) {
    m_selection.top = std::min(m_selection.top, range.top);
    m_selection.left = std::min(m_selection.left, range.left);
    m_selection.bottom = std::max(m_selection.bottom, range.bottom);
    m_selection.right = std::max(m_selection.right, range.right);
  }
  if (m_pTable) m_pTable->viewport()->update();
}

bool CGXGridCore::IsCellSelected(ROWCOL row, ROWCOL col) const {
  return std::ranges::any_of(m_ranges, [&](const CGXRange& range) { return range.IsCellInRange(row, col); });
}

std::vector<ROWCOL> CGXGridCore::GetSelectedRows() const { return SelectedLines(m_ranges, true); }

std::vector<ROWCOL> CGXGridCore::GetSelectedCols() const { return SelectedLines(m_ranges, false); }

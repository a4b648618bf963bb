#include "ZTChart/elements/content/CCellWalk.h"

namespace {

constexpr LONG kAboveLeft = -4, kBelowLeft = -2;

}  // namespace

CCellWalk::CCellWalk(nsLayoutBox::IForm* grid) : m_pGrid(grid) {
  if (!grid) return;
  for (LONG first : {kAboveLeft, kBelowLeft, LONG(0)}) {
    if ((first < 0 || grid->GetCount(0, true) > 0) && cellCount(first) > 0) {
      m_iRow = first;
      break;
    }
  }
  while (m_iRow != kEnded && isEmpty()) advance();
}

LONG CCellWalk::cellCount(LONG row) const { return row < 0 ? m_pGrid->GetCount(row, true) : m_pGrid->GetCount(0, false); }

nsLayoutBox::ICell* CCellWalk::cell() const {
  // Beside the grid a row's cells are the rows of that area.
  return m_iRow < 0 ? m_pGrid->GetFormCell(m_iColumn, m_iRow) : m_pGrid->GetFormCell(m_iRow, m_iColumn);
}

bool CCellWalk::isEmpty() const {
  nsLayoutBox::ICell* current = cell();
  return !current || current->IsEmpty();
}

void CCellWalk::advance() {
  ++m_iColumn;
  const LONG rows = m_pGrid->GetCount(0, true);
  while (m_iColumn >= cellCount(m_iRow)) {
    ++m_iRow;
    m_iColumn = 0;
    if (m_iRow >= rows) {
      m_iRow = kEnded;
      break;
    }
  }
  m_iItem = 0;
}

vlxl6::ILSItem* CCellWalk::Next() {
  if (m_iRow == kEnded) return nullptr;
  nsLayoutBox::ICell* current = cell();
  nsLayoutBox::ITerm* term = current->GetTerm(m_iItem++);
  m_pItemCell = current->GetLSCell();
  if (m_iItem >= current->GetTermCount()) {
    do advance();
    while (m_iRow != kEnded && isEmpty());
  }
  return term ? term->GetLSItem() : nullptr;
}

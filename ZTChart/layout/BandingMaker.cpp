#include "layout/BandingMaker.h"

#include <algorithm>

#include "layout/ColumnGrid.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

void CBandingMaker::Init() { BuildGrid(); }

void CBandingMaker::GetGridSize(int& rows, int& columns) const {
  rows = Rows();
  columns = m_nColumnCount;
}

int CBandingMaker::Rows() const {
  return m_nColumnCount >= 1 ? static_cast<int>(m_aCells.size()) / m_nColumnCount : 0;
}

CLayoutMaker* CBandingMaker::CellAt(int row, int column) const {
  return m_aCells[static_cast<size_t>(m_nColumnCount * row + column)];
}

CLayoutMaker* CBandingMaker::FirstCellInRow(int row) const {
  for (int c = 0; c < m_nColumnCount; ++c)
    if (CLayoutMaker* m = CellAt(row, c))
      return m;
  return nullptr;
}

CLayoutMaker* CBandingMaker::FirstCellInColumn(int column) const {
  for (int r = 0; r < Rows(); ++r)
    if (CLayoutMaker* m = CellAt(r, column))
      return m;
  return nullptr;
}

void CBandingMaker::ResetGrid() {
  m_nColumnCount = 0;
  m_aCells.clear();
}

int CBandingMaker::BuildGrid() {
  const int C = ColumnsUsed();
  m_nColumnCount = C;
  m_aCells.clear();
  if (C <= 0)
    return 0;
  const int n = ChildCount();
  const int align = Alignment();
  int widest = 0;
  std::vector<std::vector<CLayoutMaker*>> rows;
  for (int i = 0; i < n;) {
    int number = 0;
    Child(i)->m_pContour->EmployeeRowIn(number);
    std::vector<CLayoutMaker*> row{Child(i++)};
    int next = 0;
    while (i < n && static_cast<int>(row.size()) < C && (Child(i)->m_pContour->EmployeeRowIn(next), next == number))
      row.push_back(Child(i++));
    const int k = static_cast<int>(row.size());
    widest = std::max(widest, k);
    const int before = align == 0x20 ? (C + k) / 2 - k : (align == 0x40 ? C - k : 0);
    row.insert(row.begin(), static_cast<size_t>(before), nullptr);
    row.resize(static_cast<size_t>(C), nullptr);
    rows.push_back(std::move(row));
  }
  const int U = (widest + 1) & ~1;
  if (U < C) {
    const int cut = C - U;
    const int front = align == 0x20 ? cut / 2 : (align == 0x40 ? cut : 0);
    for (auto& row : rows) {
      row.erase(row.begin(), row.begin() + front);
      row.resize(static_cast<size_t>(U));
    }
    m_nColumnCount = U;
  }
  for (auto& row : rows)
    m_aCells.insert(m_aCells.end(), row.begin(), row.end());
  return m_nColumnCount;
}

void CBandingMaker::PlaceRows() {
  const int rows = Rows();
  if (rows == 0)
    return;
  const int gap = RowGap();
  int y = m_pSpace->m_nBoxToBus + m_pSpace->m_nBusToChildren + m_pSpace->m_nBusDrop -
          FirstCellInRow(0)->m_pSpace->m_nSpace6;
  for (int r = 0; r < rows; ++r) {
    const int rowY = y + FirstCellInRow(r)->m_pSpace->m_nSpace6;
    RowPlaced(rowY);
    y = rowY + PlaceGridRow(RowRun(r), m_ptOut.y + rowY, m_pContext->m_nAlignment) + gap;
  }
}

std::vector<CLayoutMaker*> CBandingMaker::RowRun(int row) const {
  std::vector<CLayoutMaker*> run;
  int c = 0;
  while (c < m_nColumnCount && !CellAt(row, c))
    ++c;
  for (; c < m_nColumnCount && CellAt(row, c); ++c)
    run.push_back(CellAt(row, c));
  return run;
}

void CBandingMaker::ArrangeChildren() {
  PlaceRows();
  ArrangeColumns();
}

void CBandingMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  const bool any = Rows() > 0 && ConnectCells();
  ConnectDone(any);
  ForgetColumns();
  ResetGrid();
}

void CBandingMaker::LevelItems(bool reverse, std::vector<LevelItem>& items) {
  if (!reverse) {
    CLayoutMaker::LevelItems(false, items);
    return;
  }
  if (m_pAssistMaker)
    items.push_back({m_pAssistMaker, false, true});
  for (int r = 0; r < Rows(); ++r)
    for (int c = m_nColumnCount - 1; c >= 0; --c)
      if (CLayoutMaker* m = CellAt(r, c))
        items.push_back({m, true, true});
}

int CBandingMaker::DemoteGap(CLayoutMaker* group, CLayoutMaker* owner, bool right) {
  CLayoutMaker* c = this;
  while (c->Parent() && c->Parent() != owner)
    c = c->Parent();
  int base = c->m_rectsOwn.Rect().bottom;
  CLayoutMaker* m = nullptr;
  if (Rows() > 0) {
    for (int col = 0; col < m_nColumnCount; ++col) {
      CLayoutMaker* cell = CellAt(0, right ? m_nColumnCount - 1 - col : col);
      if (cell) {
        m = cell;
        break;
      }
    }
  }
  if ((!IsAssistant() && m_rectsSub.IsEmpty()) || !m)
    return (Parent() ? Parent()->m_rectsSub.Rect().bottom : base) - base;
  base += group->m_pSpace->m_nBoxToBus + group->m_pSpace->m_nBusToChildren;
  return m->m_rcBox.top - base;
}

}  // namespace nsLayout

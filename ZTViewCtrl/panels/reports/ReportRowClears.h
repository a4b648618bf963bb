#pragma once
// The rows a fill cleared of the texts an earlier fill left, and the columns written in each since:
// what the fill does not write again is emptied once, at its end, instead of every cell of the row
// before it is written.
#include <optional>
#include <vector>

#include "platform/ui/grid/GridStyle.h"

namespace ReportControl {

class CRowClears {
public:
  // The row's old texts go, but for the columns written from now on.
  void Clear(ROWCOL row);
  void Written(ROWCOL row, ROWCOL col);
  // Each cleared row's columns from 2 to `cols` not written since, then forgets the rows.
  template <class Empty>
  void EmptyLeft(ROWCOL cols, Empty empty) {
    for (ROWCOL row = 0; row < m_rows.size(); ++row)
      if (m_rows[row])
        for (ROWCOL col = 2; col <= cols; ++col)
          if (col >= m_rows[row]->size() || !(*m_rows[row])[col]) empty(row, col);
    m_rows.clear();
  }

private:
  std::vector<std::optional<std::vector<bool>>> m_rows;  // by grid row: the columns written
};

}  // namespace ReportControl

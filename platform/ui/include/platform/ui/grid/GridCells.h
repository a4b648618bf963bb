#pragma once
// The styles stored for a grid's cells, row by row: a row holds its cells' columns, ascending, apart
// from their styles, so that a lookup reads one short array of columns and then the one style it
// wants. Filling a grid row after row appends.
#include <cstddef>
#include <vector>

#include "platform/ui/grid/GridStyle.h"

class CGridCells {
public:
  // The cell's style; null when none is stored.
  const CGXStyle* Find(ROWCOL row, ROWCOL col) const;
  // The cell's style, made empty when none is stored.
  CGXStyle& At(ROWCOL row, ROWCOL col);
  void Erase(ROWCOL row, ROWCOL col);
  // Drops the cells beyond `rows` and `cols`.
  void Trim(ROWCOL rows, ROWCOL cols);
  // Rows (columns) inserted before `at` move the cells from there on along; removing drops `from`
  // to `to` and moves the cells after them back.
  void InsertRows(ROWCOL at, ROWCOL count);
  void RemoveRows(ROWCOL from, ROWCOL to);
  void InsertCols(ROWCOL at, ROWCOL count);
  void RemoveCols(ROWCOL from, ROWCOL to);

private:
  struct Row {
    std::vector<ROWCOL> cols;  // ascending
    std::vector<CGXStyle> styles;  // by place in `cols`
    // The place of the first cell at or after the column.
    size_t Lower(ROWCOL col) const;
    void EraseFrom(size_t first, size_t last);
  };
  std::vector<Row> m_rows;  // by row number, the headers' row 0 first
};

// The grid kit's inserted and removed rows and columns, its fit to contents and the margins of
// its printed pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/grid/GridPrintFrame.h"
#include "platform/ui/grid/GridWnd.h"

namespace {

// A grid of r<row>c<col> texts.
class CLabelledGrid : public CGXGridWnd {
public:
  CLabelledGrid(ROWCOL rows, ROWCOL cols) {
    Create(WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1);
    Initialize();
    SetRowCount(rows);
    SetColCount(cols);
    for (ROWCOL r = 1; r <= rows; ++r)
      for (ROWCOL c = 1; c <= cols; ++c) SetValueRange(CGXRange(r, c), Label(r, c));
  }
  static CString Label(ROWCOL r, ROWCOL c) {
    return CString((u"r" + std::u16string(1, u'0' + r) + u"c" + std::u16string(1, u'0' + c)).c_str());
  }
  std::vector<std::u16string> ColumnTexts(ROWCOL col) {
    std::vector<std::u16string> texts;
    for (ROWCOL r = 1; r <= GetRowCount(); ++r) texts.emplace_back(GetValueRowCol(r, col).GetString());
    return texts;
  }
};

TEST(GridRowsCols, InsertedRowsAndColumnsMoveTheCellsAfterThem) {
  CLabelledGrid grid(3, 2);
  grid.SetRowHeight(3, 3, 33);
  ASSERT_TRUE(grid.InsertRows(2, 2));
  EXPECT_EQ(grid.GetRowCount(), 5u);
  EXPECT_EQ(grid.ColumnTexts(1), (std::vector<std::u16string>{u"r1c1", u"", u"", u"r2c1", u"r3c1"}));
  EXPECT_EQ(grid.GetRowHeight(5), 33) << "the height moves with its row";
  ASSERT_TRUE(grid.InsertCols(3, 1)) << "the count plus one appends";
  EXPECT_EQ(grid.GetColCount(), 3u);
  EXPECT_EQ(grid.GetValueRowCol(1, 3), u"");
  EXPECT_FALSE(grid.InsertRows(7, 1));
  EXPECT_FALSE(grid.InsertCols(0, 1));
}

TEST(GridRowsCols, RemovedRowsAndColumnsTakeTheirCellsAlong) {
  CLabelledGrid grid(4, 3);
  grid.SetCurrentCell(4, 3);
  ASSERT_TRUE(grid.RemoveRows(2, 3));
  EXPECT_EQ(grid.ColumnTexts(2), (std::vector<std::u16string>{u"r1c2", u"r4c2"}));
  ASSERT_TRUE(grid.RemoveCols(1, 1));
  EXPECT_EQ(grid.GetColCount(), 2u);
  EXPECT_EQ(grid.ColumnTexts(1), (std::vector<std::u16string>{u"r1c2", u"r4c2"}));
  ROWCOL row = 9, col = 9;
  grid.GetCurrentCell(&row, &col);
  EXPECT_EQ(row, 0u) << "the current cell left with its row";
  EXPECT_FALSE(grid.RemoveRows(2, 5));
  EXPECT_FALSE(grid.RemoveCols(2, 1));
}

// The cells stored right to left and in the middle of a row, then columns inserted and removed
// among them, and counts shrunk and grown again.
TEST(GridRowsCols, CellsKeepTheirPlacesWhateverOrderTheyCameIn) {
  CLabelledGrid grid(2, 0);
  grid.SetColCount(4);
  for (ROWCOL c : {4u, 1u, 3u, 2u}) grid.SetValueRange(CGXRange(2, c), CLabelledGrid::Label(2, c));
  auto row2 = [&] {
    std::vector<std::u16string> texts;
    for (ROWCOL c = 1; c <= grid.GetColCount(); ++c) texts.emplace_back(grid.GetValueRowCol(2, c).GetString());
    return texts;
  };
  EXPECT_EQ(row2(), (std::vector<std::u16string>{u"r2c1", u"r2c2", u"r2c3", u"r2c4"}));
  ASSERT_TRUE(grid.InsertCols(2, 2));
  EXPECT_EQ(row2(), (std::vector<std::u16string>{u"r2c1", u"", u"", u"r2c2", u"r2c3", u"r2c4"}));
  ASSERT_TRUE(grid.RemoveCols(3, 4));
  EXPECT_EQ(row2(), (std::vector<std::u16string>{u"r2c1", u"", u"r2c3", u"r2c4"}));
  grid.SetColCount(2);
  grid.SetRowCount(1);
  grid.SetColCount(4);
  grid.SetRowCount(2);
  EXPECT_EQ(row2(), (std::vector<std::u16string>(4))) << "cells cut off by a count do not come back with it";
}

TEST(GridRowsCols, ColumnsAndRowsFitTheirLongestText) {
  CLabelledGrid grid(2, 2);
  grid.SetValueRange(CGXRange(2, 1), u"a much longer text than the label");
  grid.ResizeColWidthsToFit(CGXRange(1, 1, 2, 2));
  EXPECT_GT(grid.GetColWidth(1), 2 * grid.GetColWidth(2));
  CGXStyle wrapped;
  wrapped.SetWrapText(true);
  grid.SetStyleRange(CGXRange(1, 2), wrapped);
  grid.SetValueRange(CGXRange(1, 2), u"many words that wrap over several lines of the narrow column");
  const int before = grid.GetRowHeight(1);
  grid.ResizeRowHeightsToFit(CGXRange(1, 1, 1, 2));
  EXPECT_GT(grid.GetRowHeight(1), before) << "more than one line";
}

// One fit of chosen columns and all rows sizes the grid as fitting the columns and then the rows
// does: lines of their own, a larger font, a hidden row, and wrapped text in a column kept narrow.
TEST(GridRowsCols, OneFitSizesAsColumnsThenRows) {
  auto made = [] {
    auto grid = std::make_unique<CLabelledGrid>(4, 3);
    grid->SetValueRange(CGXRange(2, 1), u"first\nsecond\nthird");
    CGXStyle large;
    LOGFONT font = large.GetFont();
    font.lfHeight = -20;
    large.SetFont(font);
    grid->SetStyleRange(CGXRange(3, 2), large);
    CGXStyle wrapped;
    wrapped.SetWrapText(true);
    grid->SetStyleRange(CGXRange(4, 3), wrapped);
    grid->SetValueRange(CGXRange(4, 3), u"many words that wrap over several lines of the narrow column");
    grid->SetColWidth(3, 3, 30);
    grid->HideRows(1, 1);
    return grid;
  };
  auto twice = made(), once = made();
  twice->ResizeColWidthsToFit(CGXRange(1, 1, 4, 2));
  twice->ResizeRowHeightsToFit(CGXRange(1, 1, 4, 3));
  once->ResizeToFit(CGXRange(1, 1, 4, 3), {1, 2});
  for (ROWCOL c = 1; c <= 3; ++c) EXPECT_EQ(once->GetColWidth(c), twice->GetColWidth(c)) << "column " << c;
  for (ROWCOL r = 1; r <= 4; ++r) EXPECT_EQ(once->GetRowHeight(r), twice->GetRowHeight(r)) << "row " << r;
  EXPECT_EQ(once->GetColWidth(3), 30) << "a column not listed keeps its width";
  CLabelledGrid single(1, 1);
  single.ResizeRowHeightsToFit(CGXRange(1, 1, 1, 1));
  const int line = single.GetRowHeight(1) - 4;
  EXPECT_GE(once->GetRowHeight(2), 3 * line + 4) << "three lines";
  EXPECT_GE(once->GetRowHeight(4), 3 * line + 4) << "the wrapped text takes several lines";
}

TEST(GridRowsCols, PrintedCellsStayInsideTheMargins) {
  CGXPrintFrame frame;
  frame.top = 72;
  frame.left = frame.right = 36;
  frame.bottom = 144;
  // Points at 96 pixels per inch: 72 points are 96 pixels.
  EXPECT_EQ(frame.CellArea(CRect(0, 0, 800, 1000)), CRect(48, 96, 752, 808));
  EXPECT_EQ(frame.CellArea(CRect(0, 0, 50, 50)).Width(), 0) << "never less than empty";
}

}  // namespace

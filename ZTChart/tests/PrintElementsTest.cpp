// How the book pages fill their pages: the index's grid and order, the contents' indent and the
// widths the header and footer parts are measured at.
#include <gtest/gtest.h>

#include "ZTChart/view/PrintElements.h"

namespace {

// 25 entries in 10 rows and 2 columns make 2 pages; the second holds 5, which down-then-over
// puts in 3 rows of the first column and 2 of the second.
TEST(PrintIndex, EntriesFillRowsOrColumnsAcrossPages) {
  const CIndexGrid grid = CZTIndex::ComputeGrid(10.0, 10.5, 0.5, 1.0, 25, 2);
  EXPECT_EQ(grid.columns, 2);
  EXPECT_EQ(grid.rows, 10);
  EXPECT_EQ(grid.perPage, 20);
  EXPECT_EQ(grid.pages, 2);
  const int onSecond = 25 - grid.perPage;
  struct Case {
    int k;
    bool downOver;
    std::pair<int, int> cell;
  };
  for (const Case& c : {Case{0, true, {0, 0}}, Case{2, true, {2, 0}}, Case{3, true, {0, 1}}, Case{4, true, {1, 1}},
                        Case{3, false, {1, 1}}, Case{4, false, {2, 0}}})
    EXPECT_EQ(CZTIndex::EntryCell(c.k, onSecond, grid.columns, c.downOver), c.cell) << c.k << c.downOver;
}

TEST(PrintIndex, ColumnsFollowTheEntriesAndTheSetting) {
  struct Case {
    double entryWidth;
    int setting, columns;
  };
  for (const Case& c : {Case{0.1, 2, 2}, Case{0.1, 0, 2}, Case{0.1, 5, 5}, Case{20.0, 2, 1}, Case{0.0, 3, 1}})
    EXPECT_EQ(CZTIndex::ComputeGrid(10.0, 8.0, c.entryWidth, 0.2, 40, c.setting).columns, c.columns) << c.entryWidth;
  // No entries, or no measure, still make one page of at least one row.
  const CIndexGrid empty = CZTIndex::ComputeGrid(10.0, 8.0, 0.0, 0.0, 0, 2);
  EXPECT_EQ(empty.pages, 1);
  EXPECT_EQ(empty.rows, 1);
}

TEST(PrintContents, DeeperEntriesAreIndentedUpToHalfThePage) {
  EXPECT_DOUBLE_EQ(CZTContent::Indent(5, 10.0), 1.5);
  EXPECT_DOUBLE_EQ(CZTContent::Indent(1, 10.0), 0.5);
  EXPECT_DOUBLE_EQ(CZTContent::Indent(0, 10.0), 0.5);
  EXPECT_DOUBLE_EQ(CZTContent::Indent(40, 10.0), 5.0);
  EXPECT_EQ(CZTContent::EntriesPerPage(10.0, 1.0), 9);
  EXPECT_EQ(CZTContent::EntriesPerPage(0.2, 1.0), 1);
}

// A footer of only a centre part spans the whole width; a header with all three parts keeps its
// centre to the middle half.
TEST(PrintHeaderFooter, TheCentrePartTakesTheWholeWidthWhenTheSidesAreEmpty) {
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(5, 8.0, true), 8.0);
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(2, 8.0, false), 4.0);
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(1, 8.0, false), 2.0);
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(6, 8.0, true), 2.0);
}

}  // namespace

// The grid's lengths share one block: each part keeps its own count and its own values.
#include <gtest/gtest.h>

#include <numeric>

#include "ZTChart/elements/content/CGridLengths.h"

namespace {

struct Shape {
  int rows, columns, above, below;
};

TEST(GridLengthsTest, EachPartHasItsCountAndItsOwnValues) {
  for (const Shape& shape : {Shape{2, 1, 0, 0}, Shape{3, 4, 2, 1}, Shape{0, 0, 1, 0}, Shape{1, 0, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << shape.rows << " x " << shape.columns << ", " << shape.above << " above, "
                                    << shape.below << " below");
    CGridLengths grid;
    grid.Reset(shape.rows, shape.columns, shape.above, shape.below);
    const std::span<double> parts[] = {grid.ColumnWidths(), grid.RowHeights(), grid.AboveHeights(),
                                       grid.BelowHeights(), grid.VGridlines(),  grid.HGridlines()};
    const int counts[] = {shape.columns, shape.rows, shape.above, shape.below, std::max(0, shape.columns - 1),
                          std::max(0, shape.rows - 1)};
    for (int part = 0; part < 6; ++part) {
      ASSERT_EQ(parts[part].size(), size_t(counts[part])) << "part " << part;
      for (double value : parts[part]) EXPECT_EQ(value, 0.0);
      std::iota(parts[part].begin(), parts[part].end(), 100.0 * (part + 1));
    }
    // Writing every part leaves the others as written.
    for (int part = 0; part < 6; ++part)
      for (size_t i = 0; i < parts[part].size(); ++i) EXPECT_EQ(parts[part][i], 100.0 * (part + 1) + double(i));
  }
}

TEST(GridLengthsTest, ResetAndClearStartAfresh) {
  CGridLengths grid;
  grid.Reset(2, 2, 1, 1);
  grid.RowHeights()[1] = 7.0;
  grid.Reset(2, 2, 1, 1);
  EXPECT_EQ(grid.RowHeights()[1], 0.0);
  grid.Clear();
  const CGridLengths& cleared = grid;
  for (std::span<const double> part : {cleared.ColumnWidths(), cleared.RowHeights(), cleared.AboveHeights(),
                                       cleared.BelowHeights(), cleared.VGridlines(), cleared.HGridlines()})
    EXPECT_TRUE(part.empty());
}

}  // namespace

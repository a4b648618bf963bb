// Cell references of .xlsx sheets stay inside the spreadsheet's grid.
#include <gtest/gtest.h>

#include <utility>

#include "XlsxWorkbook.h"

namespace {

TEST(XlsCellReferenceTest, ReferencesStayInsideTheGrid) {
  struct Case {
    const char* reference;
    bool valid;
    int row, column;
  };
  const Case cases[] = {{"A1", true, 0, 0},          {"AA10", true, 9, 26},   {"AZ1", true, 0, 51},
                        {"BA1", true, 0, 52},        {"XFD1048576", true, 1048575, 16383},
                        {"XFE1", false, 0, 0},       {"A1048577", false, 0, 0}, {"A0", false, 0, 0},
                        {"1", false, 0, 0},          {"A", false, 0, 0},      {"AAAA1", false, 0, 0}};
  for (const Case& c : cases) {
    int row = -1, column = -1;
    EXPECT_EQ(xls::ParseCellReference(c.reference, row, column), c.valid) << c.reference;
    if (c.valid) EXPECT_EQ(std::make_pair(row, column), std::make_pair(c.row, c.column)) << c.reference;
  }
}

}  // namespace

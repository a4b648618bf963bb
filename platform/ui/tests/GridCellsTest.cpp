// The grid kit's cell store, against a plain map of the same cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "platform/ui/grid/GridCells.h"

namespace {

using CellModel = std::map<std::pair<ROWCOL, ROWCOL>, std::u16string>;

constexpr ROWCOL kModelRows = 12, kModelCols = 9;

std::u16string CellLabel(unsigned serial) {
  const std::string digits = std::to_string(serial);
  return u"v" + std::u16string(digits.begin(), digits.end());
}

// Moves the model's cells from `at` on by `by` along rows (`alongRows`) or columns, dropping `dropFrom`..`dropTo`.
CellModel Shifted(const CellModel& model, bool alongRows, ROWCOL dropFrom, ROWCOL dropTo, ROWCOL at, long by) {
  CellModel out;
  for (const auto& [place, text] : model) {
    ROWCOL row = place.first, col = place.second;
    ROWCOL& moved = alongRows ? row : col;
    if (moved >= dropFrom && moved <= dropTo) continue;
    if (moved >= at) moved = ROWCOL(long(moved) + by);
    out[{row, col}] = text;
  }
  return out;
}

// Every place up to past the model's last row and column.
void ExpectSameCells(const CGridCells& cells, const CellModel& model, const std::string& step) {
  ROWCOL rows = kModelRows, cols = kModelCols;
  for (const auto& cell : model) rows = std::max(rows, cell.first.first), cols = std::max(cols, cell.first.second);
  for (ROWCOL row = 0; row <= rows + 2; ++row)
    for (ROWCOL col = 0; col <= cols + 2; ++col) {
      const CGXStyle* found = cells.Find(row, col);
      const auto expected = model.find({row, col});
      ASSERT_EQ(found != nullptr, expected != model.end()) << step << " at " << row << "," << col;
      if (found) ASSERT_EQ(std::u16string(found->GetValueRef().GetString()), expected->second) << step << " at " << row << "," << col;
    }
}

// Dense rows (every column, in order) and sparse ones (a few columns, in any order), then random
// edits, inserted and removed rows and columns and trims; after each step the store holds what the
// map holds.
TEST(GridCells, DenseAndSparseRowsKeepTheirCellsThroughEveryChange) {
  struct Start {
    const char* name;
    bool dense;
    unsigned seed;
  };
  for (const Start& start : {Start{"dense", true, 1}, Start{"sparse", false, 2}, Start{"dense, other edits", true, 3}}) {
    SCOPED_TRACE(start.name);
    std::mt19937 random(start.seed);
    const auto pick = [&](ROWCOL below) { return ROWCOL(random() % below); };
    CGridCells cells;
    CellModel model;
    unsigned serial = 0;
    const auto put = [&](ROWCOL row, ROWCOL col) {
      const std::u16string text = CellLabel(++serial);
      cells.At(row, col).SetValue(CString(text.c_str()));
      model[{row, col}] = text;
    };
    for (ROWCOL row = 0; row < kModelRows; ++row)
      if (start.dense)
        for (ROWCOL col = row % 2; col < kModelCols; ++col) put(row, col);
      else
        for (int i = 0; i < 3; ++i) put(row, pick(kModelCols));
    ExpectSameCells(cells, model, "filled");
    for (int step = 0; step < 300; ++step) {
      const ROWCOL a = pick(kModelRows + 2), b = pick(kModelCols + 2), count = 1 + pick(3);
      const std::string name = "step " + std::to_string(step);
      switch (random() % 8) {
        case 0:
          cells.InsertRows(a, count);
          model = Shifted(model, true, 1, 0, a, long(count));
          break;
        case 1:
          cells.RemoveRows(a, a + count - 1);
          model = Shifted(model, true, a, a + count - 1, a + count, -long(count));
          break;
        case 2:
          cells.InsertCols(b, count);
          model = Shifted(model, false, 1, 0, b, long(count));
          break;
        case 3:
          cells.RemoveCols(b, b + count - 1);
          model = Shifted(model, false, b, b + count - 1, b + count, -long(count));
          break;
        case 4:
          cells.Erase(a, b);
          model.erase({a, b});
          break;
        case 5:
          if (random() % 4 == 0) {
            const ROWCOL rows = kModelRows + pick(4), cols = kModelCols + pick(4);
            cells.Trim(rows, cols);
            std::erase_if(model, [&](const auto& cell) { return cell.first.first > rows || cell.first.second > cols; });
            break;
          }
          [[fallthrough]];
        default:
          put(a, b);
      }
      ExpectSameCells(cells, model, name);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace

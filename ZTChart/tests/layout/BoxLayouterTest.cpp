// How a box layouter sizes and places the content of a box: real layouts of a project, edited
// with the layout's own operations, measured through a manager whose items have set sizes.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "tests/support/ElementFixture.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "ZTChart/layout/BoxLayouter.h"

namespace {

// An item's measure: its width on one line, its height, and whether its text wraps to fit.
struct ItemMeasure {
  double width = 0.0;
  double height = 0.0;
  bool wraps = false;
};

// A box that stores what the layouter writes; wrapping text gets as many lines as the width needs.
class CTestManager : public ILayoutManager {
public:
  CDSize GetItemSize(vlxl6::ILSItem* item, bool& wraps, double width, ILayoutInfo*) override {
    const ItemMeasure& m = measures[item];
    wraps = m.wraps && width > 1e-6 && width < m.width;
    widths[item] = wraps ? width : m.width;
    return {widths[item], wraps ? m.height * std::ceil(m.width / width) : m.height};
  }
  double GetItemWidth(vlxl6::ILSItem* item) override { return widths[item]; }
  double GetItemHeight(vlxl6::ILSItem* item) override {
    if (!heights.count(item)) {
      const ItemMeasure& m = measures[item];
      heights[item] = m.wraps && widths[item] > 1e-6 ? m.height * std::ceil(m.width / widths[item] - 1e-9) : m.height;
    }
    return heights[item];
  }
  void SetItemWidth(vlxl6::ILSItem* item, double width, const CDPoint&, ILayoutInfo*) override {
    widths[item] = width;
    heights.erase(item);
  }
  void SetItemHeight(vlxl6::ILSItem* item, double height) override { heights[item] = height; }
  void SetItemPos(vlxl6::ILSItem* item, double x, double y) override { places[item] = {x, y}; }
  void GetExtrnalOffset(CDPoint& origin, bool above) override { origin = above ? CDPoint(0, -1) : CDPoint(0, 5); }
  void GetGridOffset(CDPoint& origin) override { origin = gridOrigin; }

  double GetBoxWidth() override { return boxWidth; }
  void SetBoxWidth(double width) override { boxWidth = width; }
  double GetBoxInsideHeight() override { return insideHeight; }
  void SetBoxInsideHeight(double height) override { insideHeight = height; }
  void SetNeedWordWrap(bool wraps) override { wordWrap = wraps; }
  bool GetNeedWordWrap() override { return wordWrap; }
  void SetColumnWidth(int column, double width) override { columns[column] = width; }
  double GetColumnWidth(int column) override { return columns[column]; }
  void SetRowHeight(int row, double height) override { rows[row] = height; }
  double GetRowHeight(int row) override { return rows[row]; }
  void SetExtraRowHeight(int row, bool above, double height) override { sideRows[{row, above}] = height; }
  double GetExtraRowHeight(int row, bool above) override { return sideRows[{row, above}]; }
  void SetAboveBelowInfo(double above, double below, double* aboveEmpty, double* belowEmpty) override {
    aboveHeight = above;
    belowHeight = below;
    emptyAbove = {aboveEmpty[0], aboveEmpty[1]};
    emptyBelow = {belowEmpty[0], belowEmpty[1]};
  }
  double GetAddExternalWidth(bool) override { return 0.0; }
  void SetInnerExtraHeight(double height) override { innerExtra = height; }
  double GetInnerExtraHeight() override { return innerExtra; }
  double GetAddBelowHeight() override { return 0.0; }
  double GetAddAboveHeight() override { return 0.0; }
  double GetAddInsideWidth() override { return addWidth; }
  double GetAddInsideHeight() override { return addHeight; }
  double GetHGridlineHeight(int) override { return 0.0; }
  double GetVGridlineWidth(int) override { return vLine; }
  void SetIsPeerColWidth(bool on) override { peerApplied = on; }
  bool GetIsPeerColWidth() override { return peerApplied; }
  double GetPeerColWidth(int) override { return 0.0; }
  bool IsKeepPeerColWidth() override { return false; }
  bool IsScalePeerColWidth() override { return false; }
  CDSize GetDrillLabelSize(double, double&) override { return {}; }
  bool IsNormalOrientation() override { return true; }
  CDSize GetDottedLineAreaSize() override { return {}; }

  std::map<vlxl6::ILSItem*, ItemMeasure> measures;
  std::map<vlxl6::ILSItem*, double> widths;
  std::map<vlxl6::ILSItem*, double> heights;
  std::map<vlxl6::ILSItem*, CDPoint> places;
  std::map<int, double> columns;
  std::map<int, double> rows;
  std::map<std::pair<int, bool>, double> sideRows;
  std::pair<double, double> emptyAbove, emptyBelow;
  double boxWidth = -1.0, insideHeight = -1.0, innerExtra = 0.0, aboveHeight = 0.0, belowHeight = 0.0;
  double addWidth = 0.2, addHeight = 0.1, vLine = 0.0;
  bool wordWrap = false, peerApplied = false;
  CDPoint gridOrigin{0.1, 0.05};
};

class BoxLayouterTest : public elements::ElementTest {
protected:
  // A new layout of the project, being edited, with a grid of the given size.
  void MakeLayout(LONG rows, LONG columns) {
    ASSERT_TRUE(project->CreateL6Layout(&layout) && layout);
    ASSERT_TRUE(layout->IsEditable());
    for (LONG r = 0; r < rows; ++r) ASSERT_TRUE(layout->InsertRow(r, 0));
    for (LONG c = 0; c < columns; ++c) ASSERT_TRUE(layout->InsertColumn(c));
  }
  // A text item placed at the end of a cell (part -4..-1 for the rows beside the grid).
  vlxl6::ILSItem* Text(LONG row, LONG columnCode, ItemMeasure measure) {
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> text, placed;
    EXPECT_TRUE(layout->GetCell(row, columnCode, &cell) && cell);
    EXPECT_TRUE(layout->GetTemplate(-1, &text) && text);
    if (!cell || !text) return nullptr;
    LONG count = 0;
    for (XPtr<vlxl6::ILSItem> existing; !static_cast<nsLayoutBox::ICell*>(cell.get())->IsEmpty() && cell->GetItem(count, &existing) && existing;) ++count;
    EXPECT_TRUE(cell->InsertItem(count, text.get(), &placed) && placed);
    manager.measures[placed.get()] = measure;
    return placed.get();
  }
  void Span(LONG row, LONG column, LONG columns, LONG rows) {
    XPtr<vlxl6::ILSCell> cell;
    ASSERT_TRUE(layout->GetCell(row, column, &cell) && cell);
    CL6CellStyle span(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
    span.cellParam2 = columns;
    span.cellParam3 = rows;
    ASSERT_TRUE(cell->SetStyle(&span));
  }

  XPtr<vlxl6::ILSBoxLayout> layout;
  CTestManager manager;
};

TEST_F(BoxLayouterTest, OneMainColumnFillsTheRequestedWidth) {
  MakeLayout(2, 1);
  vlxl6::ILSItem* name = Text(0, 0, {1.0, 0.2});
  vlxl6::ILSItem* title = Text(1, 0, {0.5, 0.3});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  EXPECT_EQ(layouter.getLSColsCount(), 1);
  EXPECT_EQ(layouter.getLSRowsCount(), 2);
  layouter.calcBoxWidth(3.0);
  EXPECT_DOUBLE_EQ(manager.boxWidth, 3.0);
  EXPECT_DOUBLE_EQ(manager.columns[0], 2.8);
  EXPECT_DOUBLE_EQ(manager.widths[name], 2.8);
  EXPECT_DOUBLE_EQ(manager.widths[title], 2.8);

  layouter.calcBoxHeight(0.0);
  EXPECT_DOUBLE_EQ(manager.insideHeight, 0.6);
  layouter.calcLayout(false);
  EXPECT_DOUBLE_EQ(manager.places[name].y, 0.05);
  EXPECT_DOUBLE_EQ(manager.places[title].y, 0.25);
}

TEST_F(BoxLayouterTest, ColumnsOfWidthZeroShareASpannedCellsNeedEvenly) {
  MakeLayout(2, 3);
  vlxl6::ILSItem* wide = Text(0, 0, {3.0, 0.2});
  Span(0, 0, 3, 1);
  manager.vLine = 0.1;
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  layouter.calcBoxWidth(0.0);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(manager.columns[c], 2.8 / 3, 1e-9) << c;
  EXPECT_NEAR(manager.boxWidth, 3.0, 1e-9);  // the inside addition and the columns
  EXPECT_NEAR(manager.widths[wide], 3.0, 1e-9);  // the columns and the lines between them
}

TEST_F(BoxLayouterTest, SeveralItemsOfACellAreMeasuredSideBySide) {
  MakeLayout(1, 1);
  vlxl6::ILSItem* first = Text(0, 0, {1.0, 0.2});
  vlxl6::ILSItem* second = Text(0, 0, {0.5, 0.2});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  layouter.calcLayout(false);
  EXPECT_DOUBLE_EQ(manager.columns[0], 1.5);
  EXPECT_DOUBLE_EQ(manager.widths[first], 1.0);
  EXPECT_DOUBLE_EQ(manager.widths[second], 0.5);
  EXPECT_DOUBLE_EQ(manager.places[second].x, manager.places[first].x + 1.0);
}

TEST_F(BoxLayouterTest, ATallerInsideHeightKeepsTheRowsAndCentresTheContent) {
  MakeLayout(2, 1);
  Text(0, 0, {1.0, 0.2});
  Text(1, 0, {1.0, 0.3});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  layouter.calcBoxHeight(1.0);
  EXPECT_DOUBLE_EQ(manager.insideHeight, 1.0);
  EXPECT_DOUBLE_EQ(manager.innerExtra, 0.2);
  EXPECT_DOUBLE_EQ(manager.rows[0], 0.2);
  EXPECT_DOUBLE_EQ(manager.rows[1], 0.3);
}

TEST_F(BoxLayouterTest, WideningWrappedTextAsksForItsHeightAgain) {
  MakeLayout(1, 1);
  vlxl6::ILSItem* text = Text(0, 0, {4.0, 0.2, true});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  layouter.calcBoxWidth(2.2);
  EXPECT_TRUE(manager.wordWrap);
  EXPECT_DOUBLE_EQ(manager.widths[text], 2.0);
  layouter.calcBoxHeight(0.0);
  EXPECT_DOUBLE_EQ(manager.insideHeight, 0.5);  // two lines

  layouter.setBoxWidth(4.2);
  EXPECT_DOUBLE_EQ(manager.widths[text], 4.0);
  EXPECT_DOUBLE_EQ(manager.insideHeight, -1.0);
  EXPECT_DOUBLE_EQ(manager.aboveHeight, -1.0);
  layouter.calcBoxHeight(0.0);
  EXPECT_DOUBLE_EQ(manager.insideHeight, 0.3);  // one line
}

TEST_F(BoxLayouterTest, ANarrowerWidthChangesNothingAndARecalculationStartsAgain) {
  MakeLayout(1, 2);
  vlxl6::ILSItem* left = Text(0, 0, {1.0, 0.2});
  vlxl6::ILSItem* right = Text(0, 1, {0.5, 0.2});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  layouter.calcLayout(false);
  EXPECT_DOUBLE_EQ(manager.boxWidth, 1.7);
  EXPECT_DOUBLE_EQ(manager.places[right].x, 1.1);

  layouter.setBoxWidth(1.0);
  EXPECT_DOUBLE_EQ(manager.boxWidth, 1.7);
  EXPECT_DOUBLE_EQ(manager.widths[left], 1.0);

  manager.measures[left].width = 2.0;
  layouter.calcLayout(false);
  EXPECT_DOUBLE_EQ(manager.boxWidth, 1.7);
  layouter.calcLayout(true);
  EXPECT_DOUBLE_EQ(manager.boxWidth, 2.7);
  EXPECT_DOUBLE_EQ(manager.places[right].x, 2.1);
}

TEST_F(BoxLayouterTest, EmptyRowsCountOnTheSideAwayFromTheBox) {
  MakeLayout(1, 1);
  for (LONG band : {-4, -2})
    for (LONG r = 0; r < 2; ++r) ASSERT_TRUE(layout->InsertRow(r, band));
  // Above: the left halves are empty, the right ones are not.
  Text(0, -3, {0.5, 0.2});
  Text(1, -3, {0.5, 0.3});
  // Below: an empty cell before a full one counts nothing, an empty one after it counts.
  Text(1, -2, {0.5, 0.1});
  Text(0, -1, {0.5, 0.4});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  EXPECT_EQ(layouter.getLSAboveRowsCount(), 2);
  EXPECT_EQ(layouter.getLSBelowRowsCount(), 2);
  layouter.calcLayout(false);
  EXPECT_DOUBLE_EQ(manager.aboveHeight, 0.5);
  EXPECT_DOUBLE_EQ(manager.emptyAbove.first, 0.5);
  EXPECT_DOUBLE_EQ(manager.emptyAbove.second, 0.0);
  EXPECT_DOUBLE_EQ(manager.belowHeight, 0.5);
  EXPECT_DOUBLE_EQ(manager.emptyBelow.first, 0.0);
  EXPECT_DOUBLE_EQ(manager.emptyBelow.second, 0.1);
}


// The designer keeps its layouter while the layout is edited and recalculates after each change.
TEST_F(BoxLayouterTest, AColumnAddedWhileDesigningIsSizedOnRecalculation) {
  MakeLayout(1, 1);
  Text(0, 0, {1.0, 0.2});
  CBoxLayouter layouter(layout.get(), &manager, nullptr);
  layouter.calcLayout(true);
  ASSERT_TRUE(layout->InsertColumn(1));
  vlxl6::ILSItem* added = Text(0, 1, {0.5, 0.2});
  layouter.calcLayout(true);
  EXPECT_EQ(layouter.getLSColsCount(), 2);
  EXPECT_DOUBLE_EQ(manager.columns[1], 0.5);
  EXPECT_DOUBLE_EQ(manager.places[added].x, 1.1);
}

}  // namespace

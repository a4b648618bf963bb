// Editing the grid of a box-content layout: rows, columns and merged ranges that follow them,
// separator lines, widths, and everything that would reach outside the grid.
#include <gtest/gtest.h>

#include "L6Fixture.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"

using namespace l6fixture;

namespace {

using Spans = std::pair<LONG, LONG>;  // columns, rows

Spans SpansOf(CL6Root* layout, LONG row, LONG column) {
  CL6Cell* cell = layout->GetCell(row, column);
  return cell ? Spans{cell->ColumnSpan(), cell->RowSpan()} : Spans{-9, -9};
}

// Merges through the cell's own property, as an editor does.
void Merge(CL6Root* layout, LONG row, LONG column, LONG columns, LONG rows) {
  CL6CellStyle spans(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  spans.cellParam2 = columns;
  spans.cellParam3 = rows;
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_L6_CELL));
  dynamic_cast<CL6CellStyle&>(*property) = spans;
  property->SetMembers(spans.members);
  layout->GetCell(row, column)->CallWriteProp(property.get());
}

// The layout's own property (kind 48) as a property object over the record.
XPtr<XProperty> LayoutProperty(const CL6BoxLayoutStyle& style) {
  XPtr<XProperty> property;
  EXPECT_TRUE(XCreateProp(&property, XP_L6_BOX_LAYOUT));
  dynamic_cast<CL6BoxLayoutStyle&>(*property) = style;
  property->SetMembers(style.members);
  return property;
}

}  // namespace

TEST_F(BoxLayoutTest, MergedRangesFollowInsertedAndDeletedRows) {
  XPtr<CL6Root> layout = Layout(3, 3);
  Merge(layout.get(), 1, 1, 2, 2);
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{1, 1, 3, 3}}));
  EXPECT_EQ(SpansOf(layout.get(), 1, 1), Spans(2, 2));
  EXPECT_EQ(SpansOf(layout.get(), 2, 2), Spans(0, 0));

  ASSERT_TRUE(layout->InsertRow(2, 0));
  EXPECT_EQ(SpansOf(layout.get(), 1, 1), Spans(2, 3));
  EXPECT_EQ(SpansOf(layout.get(), 2, 1), Spans(2, 0));
  EXPECT_EQ(SpansOf(layout.get(), 2, 2), Spans(0, 0));
  EXPECT_EQ(SpansOf(layout.get(), 3, 1), Spans(2, 0));
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{1, 1, 3, 4}}));

  ASSERT_TRUE(layout->DeleteRow(1, 0));  // the former second row now starts the range
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{1, 1, 3, 3}}));
  EXPECT_EQ(SpansOf(layout.get(), 1, 1), Spans(2, 2));
  EXPECT_EQ(SpansOf(layout.get(), 2, 2), Spans(0, 0));

  ASSERT_TRUE(layout->DeleteColumn(1));  // one column left: still two rows
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{1, 1, 2, 3}}));
  EXPECT_EQ(SpansOf(layout.get(), 1, 1), Spans(1, 2));
  ASSERT_TRUE(layout->DeleteRow(2, 0));  // down to one cell: no range is kept
  EXPECT_TRUE(layout->Merges().empty());
  EXPECT_EQ(SpansOf(layout.get(), 1, 1), Spans(1, 1));
}

TEST_F(BoxLayoutTest, MergedRangesMoveWithInsertedColumns) {
  XPtr<CL6Root> layout = Layout(2, 4);
  Merge(layout.get(), 0, 2, 2, 2);
  ASSERT_TRUE(layout->InsertColumn(0));
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{3, 0, 5, 2}}));
  EXPECT_EQ(SpansOf(layout.get(), 0, 3), Spans(2, 2));
  EXPECT_EQ(SpansOf(layout.get(), 0, 2), Spans(1, 1));
  ASSERT_TRUE(layout->InsertColumn(4));  // inside: the range grows
  EXPECT_EQ(SpansOf(layout.get(), 0, 3), Spans(3, 2));
  EXPECT_EQ(SpansOf(layout.get(), 0, 4), Spans(0, 2));
  EXPECT_EQ(SpansOf(layout.get(), 1, 4), Spans(0, 0));
  ASSERT_TRUE(layout->DeleteColumn(4));
  ASSERT_TRUE(layout->DeleteColumn(0));
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{2, 0, 4, 2}}));
  EXPECT_EQ(SpansOf(layout.get(), 0, 2), Spans(2, 2));
}

TEST_F(BoxLayoutTest, NewMergesCutOlderRanges) {
  XPtr<CL6Root> layout = Layout(4, 4);
  Merge(layout.get(), 0, 0, 2, 3);
  // Starts inside (on a covered cell, which only the layout itself merges): the older keeps its rows above.
  ASSERT_TRUE(layout->SetCellSpans(layout->GetCell(1, 1), 2, 2));
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{0, 0, 2, 1}, {1, 1, 3, 3}}));
  EXPECT_EQ(SpansOf(layout.get(), 0, 0), Spans(2, 1));
  EXPECT_EQ(SpansOf(layout.get(), 2, 0), Spans(1, 1));
  Merge(layout.get(), 0, 0, 3, 3);  // above and left of the second: dissolves it
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{0, 0, 3, 3}}));
  EXPECT_EQ(SpansOf(layout.get(), 3, 3), Spans(1, 1));
  Merge(layout.get(), 0, 0, 1, 1);  // a single cell dissolves the range it starts
  EXPECT_TRUE(layout->Merges().empty());
  EXPECT_EQ(SpansOf(layout.get(), 1, 1), Spans(1, 1));
}

TEST_F(BoxLayoutTest, EditsOutsideTheGridAreRefused) {
  XPtr<CL6Root> layout = Layout(2, 2);
  CL6Cell* corner = layout->GetCell(1, 1);
  EXPECT_FALSE(layout->SetCellSpans(corner, 2, 1));
  EXPECT_FALSE(layout->SetCellSpans(corner, 1, 2));
  EXPECT_FALSE(layout->SetCellSpans(corner, 0, 1));
  EXPECT_FALSE(layout->SetCellSpans(nullptr, 1, 1));
  EXPECT_TRUE(layout->Merges().empty());
  for (LONG index : {-1, 3}) {
    EXPECT_FALSE(layout->InsertRow(index, 0)) << index;
    EXPECT_FALSE(layout->InsertColumn(index)) << index;
  }
  for (LONG index : {-1, 2}) {
    EXPECT_FALSE(layout->DeleteRow(index, 0)) << index;
    EXPECT_FALSE(layout->DeleteColumn(index)) << index;
    EXPECT_FALSE(layout->DeleteRow(index, -4)) << index;
  }
  EXPECT_FALSE(layout->DeleteRow(0, -2));  // no rows below yet
  EXPECT_EQ(layout->Count(CL6Root::kGridRows), 2);
  EXPECT_EQ(layout->Count(CL6Root::kGridColumns), 2);

  // Ranges and spans read from a file are kept only inside the grid and apart from each other.
  const LONG ranges[] = {0, 0, 3, 1, 0, 0, 2, 2, 1, 1, 2, 2, 0, 0, 1, 1, -4, 0, -4, 3, 1, -1, 2, 1};
  layout->SetValueById(85, ranges, 24);
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{0, 0, 2, 2}}));
  EXPECT_EQ(SpansOf(layout.get(), 0, 0), Spans(2, 2));
  const LONG tooWide = 3, tooLow = -1;
  CL6Cell* cell = layout->GetCell(0, 1);
  cell->SetValueById(36, &tooWide, 0);
  cell->SetValueById(52, &tooLow, 0);
  EXPECT_EQ(SpansOf(layout.get(), 0, 1), Spans(0, 2));

  // A nested layout has no bands; a layout in the cache is not edited.
  auto* subBox = dynamic_cast<CL6Root*>(layout->GetTemplate(vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(subBox);
  EXPECT_FALSE(subBox->InsertRow(0, -4));
  EXPECT_TRUE(subBox->InsertRow(0, 0));
  layout->EndDesign();
  EXPECT_FALSE(layout->InsertRow(0, 0));
  EXPECT_FALSE(layout->DeleteColumn(0));
}

TEST_F(BoxLayoutTest, BandRowsKeepTheirRanges) {
  XPtr<CL6Root> layout = Layout(1, 1);
  for (LONG r = 0; r < 3; ++r) ASSERT_TRUE(layout->InsertRow(r, -4));
  EXPECT_EQ(layout->GetCount(-3, true), 3);
  EXPECT_EQ(layout->GetCount(-1, false), 0);
  EXPECT_TRUE(layout->SetCellSpans(layout->GetCell(0, -3), 5, 2));  // a band spans rows only
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{-3, 0, -3, 2}}));
  EXPECT_EQ(SpansOf(layout.get(), 0, -3), Spans(1, 2));
  EXPECT_EQ(SpansOf(layout.get(), 1, -3), Spans(1, 0));
  ASSERT_TRUE(layout->InsertRow(1, -3));
  EXPECT_EQ(SpansOf(layout.get(), 0, -3), Spans(1, 3));
  EXPECT_EQ(SpansOf(layout.get(), 0, -4), Spans(1, 1));
  ASSERT_TRUE(layout->DeleteRow(0, -4));
  EXPECT_EQ(layout->Merges(), (std::vector<CL6Root::Range>{{-3, 0, -3, 2}}));
  EXPECT_EQ(SpansOf(layout.get(), 0, -3), Spans(1, 2));
}

TEST_F(BoxLayoutTest, ColumnWidthsAndSeparators) {
  struct Case {
    LONG index;
    std::vector<double> widths;
  } cases[] = {{0, {1.0, 1.0, 2.0}}, {2, {1.0, 2.0, 2.0}}, {1, {1.0, 1.0, 2.0}}};
  for (const Case& c : cases) {
    XPtr<CL6Root> layout = Layout(1, 0);
    CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_COLUMN_COUNT | CL6BoxLayoutStyle::M_COLUMNS);
    const double widths[] = {1.0, 2.0};
    style.columnCount = 2;
    style.columnWidths.SetArray(2, widths);
    layout->WriteProp(LayoutProperty(style).get());
    ASSERT_EQ(layout->ColumnWidths(), (std::vector<double>{1.0, 2.0}));
    layout->InsertColumn(c.index);
    EXPECT_EQ(layout->ColumnWidths(), c.widths) << c.index;
  }
  XPtr<CL6Root> layout = Layout(1, 1);
  EXPECT_EQ(layout->ColumnWidths(), (std::vector<double>{0.4}));
  CLineStyle line;
  EXPECT_FALSE(layout->GetRowSeparator(0, line));
  layout->InsertRow(1, 0);
  layout->InsertColumn(1);
  ASSERT_TRUE(layout->GetRowSeparator(0, line));
  EXPECT_EQ(line.style, LINE_NONE);
  EXPECT_EQ(line.direction, 3);
  EXPECT_EQ(line.color, 0u);  // a line without pen keeps no colour
  EXPECT_DOUBLE_EQ(line.width, 1.0 / 72.0);
  ASSERT_TRUE(layout->GetColumnSeparator(0, line));
  EXPECT_EQ(line.direction, 5);
  EXPECT_FALSE(layout->GetColumnSeparator(1, line));

  CLineStyle solid(CLineStyle::M_STYLE);
  solid.style = LINE_SOLID;
  ASSERT_TRUE(layout->SetRowSeparator(0, solid));
  CLineStyle read;
  ASSERT_TRUE(layout->GetRowSeparator(0, read));
  EXPECT_EQ(read.style, LINE_SOLID);
  EXPECT_EQ(read.direction, 3);  // the other members stay
  EXPECT_FALSE(layout->SetRowSeparator(1, solid));

  layout->InsertColumn(2);
  layout->SetValueById(121, std::vector<double>{3.0}.data(), 1);
  std::vector<double> shown;
  bool modeOne = true;
  EXPECT_FALSE(layout->GetColumnWidths(shown, modeOne));  // the default mode is 2
  EXPECT_FALSE(modeOne);
  EXPECT_EQ(shown, (std::vector<double>{3.0, -1.0, -1.0}));
  double written[3] = {0.0, 0.0, 0.0};  // the layouter's form of the read, written in place
  EXPECT_FALSE(layout->GetColumnWidths(written, &modeOne));
  EXPECT_EQ(std::vector<double>(written, written + 3), shown);
}

// A separator edit either holds or is refused: a width or colour without a pen has nowhere to
// go, and a placed sub-box keeps the lines it has.
TEST_F(BoxLayoutTest, SeparatorEditsHoldOrAreRefused) {
  struct Case {
    const char* name;
    LONG members;
    ELineStyle pen;
    bool taken;
    ELineStyle readPen;
    double readWidth;
  } cases[] = {
      {"width alone", CLineStyle::M_WIDTH, LINE_SOLID, false, LINE_NONE, 1.0 / 72.0},
      {"colour alone", CLineStyle::M_COLOR, LINE_SOLID, false, LINE_NONE, 1.0 / 72.0},
      {"pen and width", CLineStyle::M_STYLE | CLineStyle::M_WIDTH, LINE_DASHED, true, LINE_DASHED, 0.05},
      {"no pen, with width", CLineStyle::M_STYLE | CLineStyle::M_WIDTH, LINE_NONE, true, LINE_NONE, 1.0 / 72.0},
  };
  for (const Case& c : cases) {
    XPtr<CL6Root> layout = Layout(2, 2);
    CLineStyle given(c.members);
    given.style = c.pen;
    given.width = 0.05;
    given.color = 0x0000FF;
    EXPECT_EQ(layout->SetRowSeparator(0, given), c.taken) << c.name;
    CLineStyle read;
    ASSERT_TRUE(layout->GetRowSeparator(0, read));
    EXPECT_EQ(read.style, c.readPen) << c.name;
    EXPECT_DOUBLE_EQ(read.width, c.readWidth) << c.name;
  }
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* subBox = dynamic_cast<CL6Root*>(Insert(layout.get(), 0, 0, vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(subBox);
  subBox->InsertRow(0, 0), subBox->InsertRow(1, 0);
  CLineStyle solid(CLineStyle::M_STYLE);
  solid.style = LINE_SOLID;
  EXPECT_FALSE(subBox->SetRowSeparator(0, solid));
  CLineStyle read;
  ASSERT_TRUE(subBox->GetRowSeparator(0, read));
  EXPECT_EQ(read.style, LINE_NONE);
}

// An ended design takes no item or cell style and says so.
TEST_F(BoxLayoutTest, AnEndedDesignRefusesStyles) {
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  ASSERT_TRUE(text);
  CL6ItemStyle cut(CL6ItemStyle::M_TRUNCATED);
  cut.itemFlags = CL6ItemStyle::F_TRUNCATED;
  ASSERT_TRUE(text->SetStyle(&cut));
  layout->EndDesign();
  cut.itemFlags = 0;
  EXPECT_FALSE(text->SetStyle(&cut));
  CL6ItemStyle read(CL6ItemStyle::M_TRUNCATED);
  ASSERT_TRUE(text->GetStyle(&read));
  EXPECT_EQ(read.itemFlags, CL6ItemStyle::F_TRUNCATED);
  CL6CellStyle spans(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  spans.cellParam2 = spans.cellParam3 = 1;
  EXPECT_FALSE(layout->GetCell(0, 0)->SetStyle(&spans));
}

TEST_F(BoxLayoutTest, EmptyLinesGoAndTheLayoutPropertyBuildsTheGrid) {
  XPtr<CL6Root> layout = Layout(3, 3);
  Insert(layout.get(), 1, 1, vlx::kL6TextTemplate);
  layout->InsertRow(0, -2);
  layout->RemoveEmptyLines();
  EXPECT_EQ(layout->Count(CL6Root::kGridRows), 1);
  EXPECT_EQ(layout->Count(CL6Root::kGridColumns), 1);
  EXPECT_EQ(layout->Count(CL6Root::kBelowRows), 0);
  EXPECT_EQ(layout->GetCell(0, 0)->ItemCount(), 1);

  CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_ROW_COUNT | CL6BoxLayoutStyle::M_COLUMN_COUNT | CL6BoxLayoutStyle::M_L6_PARAM1);
  style.rowCount = 3;
  style.columnCount = 2;
  style.l6Param1 = 1;
  layout->WriteProp(LayoutProperty(style).get());
  XPtr<XProperty> filled = LayoutProperty(CL6BoxLayoutStyle());
  layout->ReadProp(filled.get(), 0);
  const auto& read = dynamic_cast<const CL6BoxLayoutStyle&>(*filled);
  EXPECT_EQ(read.rowCount, 3);
  EXPECT_EQ(read.columnCount, 2);
  EXPECT_EQ(read.l6Param1, 1);
  EXPECT_EQ(layout->GetCell(0, 0)->ItemCount(), 1);  // grown at the end
  style.rowCount = 1;
  layout->WriteProp(LayoutProperty(style).get());
  EXPECT_EQ(layout->Count(CL6Root::kGridRows), 1);
  EXPECT_TRUE(layout->GetCell(2, 0) == nullptr);
}

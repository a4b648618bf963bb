// Tables: a grid of cells kept row by row, resized and rearranged with undo, refusing counts and
// places outside the grid; named constants placed in cell texts as plain text.
#include "DrawingFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/drawings/CDrawingTable.h"
#include "charts/drawings/CDrawingTableItem.h"
#include "orgdata/formulas/CConstant.h"

using drawfakes::DrawingTest;
using vlx::CDrawing;
using vlx::CDrawingTable;
using vlx::CDrawingTableItem;

namespace {

class TableTest : public DrawingTest {
protected:
  void SetUp() override {
    DrawingTest::SetUp();
    drawing = MakeDrawing(1);
    const int16_t tableCode = 2;
    Step([&] { drawing->SetValueById(CDrawing::kContentValue, &tableCode, 0); });
    table = dynamic_cast<CDrawingTable*>(drawing->GetTable());
  }
  void Resize(LONG valueId, int16_t count) {
    Step([&] { table->SetValueById(valueId, &count, 0); });
  }
  std::vector<LONG> Ids() {
    XPtr<XIterator> cells;
    table->EnumRelated(vlx::kTableCellClass, &cells);
    std::vector<LONG> ids;
    for (XPtr<vlx::XObj> cell; cells->GetNext(&cell);) ids.push_back(dynamic_cast<vlx::CDataUnknown*>(cell.get())->GetKey());
    return ids;
  }
  CDrawingTableStyle Style() {
    CDrawingTableStyle style;
    table->GetTableStyle(style);
    return style;
  }
  // Names each cell by its place when the names were given.
  void NameCells() {
    XPtr<XIterator> cells;
    table->EnumRelated(vlx::kTableCellClass, &cells);
    for (XPtr<vlx::XObj> cell; cells->GetNext(&cell);) {
      const std::u16string name = std::u16string(u"c") + char16_t(u'0' + dynamic_cast<vlx::CDataUnknown*>(cell.get())->GetKey() % 16) +
                                  char16_t(u'0' + (dynamic_cast<vlx::CDataUnknown*>(cell.get())->GetKey() >> 16));
      dynamic_cast<CDrawingTableItem*>(cell.get())->SetValueById(CDrawingTableItem::kTextValue, name.c_str(), 0);
    }
  }
  std::u16string Text(int row, int column) {
    XPtr<XChDrawingTableItem> cell;
    if (!table->GetItem(row, column, &cell)) return u"?";
    XVariant text;
    cell->GetText(text, false);
    return text.GetText();
  }

  XPtr<CDrawing> drawing;
  CDrawingTable* table = nullptr;
};

}  // namespace

TEST_F(TableTest, ANewTableHasOneCell) {
  ASSERT_TRUE(table);
  EXPECT_EQ(Ids(), std::vector<LONG>{0});
  const CDrawingTableStyle style = Style();
  EXPECT_EQ(style.rowCount, 1);
  EXPECT_EQ(style.columnCount, 1);
  EXPECT_DOUBLE_EQ(style.GetRowHeight(0), 0.3);
  EXPECT_DOUBLE_EQ(style.GetColumnWidth(0), 0.7);
  CLineStyle grid;
  ASSERT_TRUE(table->GetLineStyle(grid));
  EXPECT_EQ(grid.color, 0xFF000000u);
  EXPECT_DOUBLE_EQ(grid.width, 1.0 / 72.0);
}

TEST_F(TableTest, CellsRecacheOnlyTheirTextRecords) {
  XPtr<XDataUnknown> cell;
  ASSERT_TRUE(table->GetSubObject(vlx::kTableCellClass, 0, &cell));
  drawfakes::CMapper mapper;
  dynamic_cast<CDrawingTableItem*>(cell.get())->Recache(&mapper);
  EXPECT_EQ(mapper.offered, (std::vector<LONG>{vlx::kFontFmtClass, vlx::kTextFmtClass}));
}

TEST_F(TableTest, CellsStandRowByRowAndResizingIsUndone) {
  Resize(CDrawingTable::kColumnsValue, 3);
  Resize(CDrawingTable::kRowsValue, 2);
  EXPECT_EQ(Ids(), (std::vector<LONG>{0, 0x10000, 0x20000, 1, 0x10001, 0x20001}));
  Resize(CDrawingTable::kRowsValue, 3);
  Resize(CDrawingTable::kColumnsValue, 2);
  EXPECT_EQ(Ids(), (std::vector<LONG>{0, 0x10000, 1, 0x10001, 2, 0x10002}));
  Undo();
  EXPECT_EQ(Ids(), (std::vector<LONG>{0, 0x10000, 0x20000, 1, 0x10001, 0x20001, 2, 0x10002, 0x20002}));
  EXPECT_EQ(Style().columnCount, 3);
  EXPECT_EQ(Style().columnWidths.GetLength(), 3u);
}

TEST_F(TableTest, CountsAndSizesOutsideTheGridAreRefused) {
  Resize(CDrawingTable::kRowsValue, 2);
  struct Case {
    LONG valueId;
    int16_t count;
  };
  for (const Case& c : {Case{CDrawingTable::kRowsValue, -1}, Case{CDrawingTable::kColumnsValue, -5},
                        Case{CDrawingTable::kColumnsValue, 0x7FFF}}) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    table->SetValueById(c.valueId, &c.count, 0);
    EXPECT_EQ(project->GetResult(), -4);
  }
  const double widths[3] = {1, 2, 3};  // one too many for the single column
  Step([&] { table->SetValueById(CDrawingTable::kWidthsValue, widths, 3); });
  EXPECT_EQ(Style().columnWidths.GetLength(), 1u);
  table->MoveRow(0, 2);
  table->MoveRow(-1, 0);
  table->MoveColumn(0, 1);
  EXPECT_EQ(Ids(), (std::vector<LONG>{0, 1}));
  EXPECT_EQ(Style().rowCount, 2);
}

TEST_F(TableTest, MovingARowTakesItsCellsAndHeight) {
  Resize(CDrawingTable::kColumnsValue, 2);
  Resize(CDrawingTable::kRowsValue, 2);
  const double heights[2] = {0.3, 0.5};
  Step([&] { table->SetValueById(CDrawingTable::kHeightsValue, heights, 2); });
  Step([&] { NameCells(); });
  Step([&] { table->MoveRow(0, 1); });
  EXPECT_EQ(Text(0, 0), u"c10");
  EXPECT_EQ(Text(1, 0), u"c00");
  EXPECT_EQ(Text(1, 1), u"c01");
  EXPECT_DOUBLE_EQ(Style().GetRowHeight(0), 0.5);
  EXPECT_EQ(Ids(), (std::vector<LONG>{0, 0x10000, 1, 0x10001}));
  Undo();
  EXPECT_EQ(Text(0, 0), u"c00");
  EXPECT_DOUBLE_EQ(Style().GetRowHeight(0), 0.3);
}

TEST_F(TableTest, MovingAColumnKeepsTheRows) {
  Resize(CDrawingTable::kColumnsValue, 3);
  Resize(CDrawingTable::kRowsValue, 2);
  Step([&] { NameCells(); });
  Step([&] { table->MoveColumn(2, 0); });
  EXPECT_EQ(Text(0, 0), u"c02");
  EXPECT_EQ(Text(0, 1), u"c00");
  EXPECT_EQ(Text(1, 0), u"c12");
  Step([&] { table->MoveColumn(0, 2); });
  EXPECT_EQ(Text(0, 2), u"c02");
  EXPECT_EQ(Text(1, 2), u"c12");
}

TEST_F(TableTest, ACellOfAnotherTypeLosesItsText) {
  XPtr<XChDrawingTableItem> cell;
  ASSERT_TRUE(table->GetItem(0, 0, &cell));
  auto* item = dynamic_cast<CDrawingTableItem*>(cell.get());
  const LONG type = 2;
  Step([&] {
    item->SetValueById(CDrawingTableItem::kTypeValue, &type, 0);
    item->SetValueById(CDrawingTableItem::kTextValue, u"kept?", 0);
  });
  XPropAuto<CPropT<CDrawingTableItemStyle, XP_DRAWING_TABLE_ITEM>> plain(CDrawingTableItemStyle::M_CELL_KIND);
  Step([&] { item->WriteProp(&plain); });
  EXPECT_EQ(Text(0, 0), u"");
}

class PlaceholderTest : public TableTest {
protected:
  void Constant(const char16_t* name, const char16_t* value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    auto* made = projectfakes::MakeData(project, vlx::kConstantClass, project->NextKey(vlx::kConstantClass));
    made->SetValueById(3, name, 0);
    const LONG text = XVariant::kText;
    made->SetValueById(vlx::CConstant::kTypeValue, &text, 0);
    XVariant content;
    content.SetString(value);
    made->SetValue(content);
  }
  std::u16string Expanded(const char16_t* text) {
    XPtr<XChDrawingTableItem> cell;
    table->GetItem(0, 0, &cell);
    Step([&] { dynamic_cast<CDrawingTableItem*>(cell.get())->SetValueById(CDrawingTableItem::kTextValue, text, 0); });
    XVariant out;
    cell->GetText(out, true);
    return out.GetText();
  }
};

TEST_F(PlaceholderTest, NamedConstantsArePlacedAsPlainText) {
  Constant(u"c", u"12");
  Constant(u"loop", u"[$c]");
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"a [$c] b", u"a 12 b"},
      {u"[$c]\\[$c]", u"12\\[$c]"},
      {u"\\[$c]\\[$c]", u"\\[$c]\\[$c]"},
      {u"[$unknown] [$c]", u"[$unknown] 12"},
      {u"[$C]", u"[$C]"},
      {u"[$]", u"[$]"},
      {u"end \\[", u"end \\["},
      {u"[$c", u"[$c"},
      {u"[$loop]", u"[$c]"},  // a value is never read as a placeholder
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Expanded(text), expected) << std::string(text, text + std::char_traits<char16_t>::length(text));
}

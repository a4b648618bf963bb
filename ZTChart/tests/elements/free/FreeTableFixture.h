#pragma once
// Free tables over a real project: a table drawing of given column widths and row heights (inches)
// whose cells are named by their row and column ("R0C1").
#include <functional>
#include <vector>

#include "tests/support/FreeObjectFixture.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"

namespace elements {

class FreeTableTest : public FreeObjectTest {
protected:
  // `cell` may change each item after it is named.
  XPtr<XChDrawing> Table(const CDRect& rect, std::vector<double> widths, std::vector<double> heights,
                         const std::function<void(XChDrawingTableItem*, size_t row, size_t col)>& cell = {}) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, subChart.get(), 2);
    EXPECT_TRUE(drawing && drawing->GetTable());
    if (!drawing || !drawing->GetTable()) return drawing;
    SetStyle<CDrawingStyle>(drawing.get(), XP_DRAWING, CDrawingStyle::M_DRAWING_TYPE | 0xF0, [&](CDrawingStyle& s) {
      s.drawingType = 2;
      s.rect = CDoubleRect{rect.left, rect.top, rect.right, rect.bottom};
    });
    XChDrawingTable* table = drawing->GetTable();
    SetStyle<CDrawingTableStyle>(table, XP_DRAWING_TABLE, 0xF, [&](CDrawingTableStyle& s) {
      s.columnCount = uint16_t(widths.size());
      s.rowCount = uint16_t(heights.size());
      s.columnWidths.SetArray(DWORD(widths.size()), widths.data());
      s.rowHeights.SetArray(DWORD(heights.size()), heights.data());
    });
    for (size_t r = 0; r < heights.size(); ++r)
      for (size_t c = 0; c < widths.size(); ++c) {
        XPtr<XChDrawingTableItem> item;
        EXPECT_TRUE(table->GetItem(int(r), int(c), &item) && item);
        if (!item) continue;
        const std::u16string name = {u'R', char16_t(u'0' + r), u'C', char16_t(u'0' + c)};
        SetCellText(item.get(), name);
        if (cell) cell(item.get(), r, c);
      }
    return drawing;
  }
  void SetCellText(XChDrawingTableItem* item, const std::u16string& text) {
    SetStyle<CDrawingTableItemStyle>(item, XP_DRAWING_TABLE_ITEM, CDrawingTableItemStyle::M_CELL_VALUE,
                                     [&](CDrawingTableItemStyle& s) { s.cellValue.SetString(text.c_str()); });
  }
  CDrawingTableStyle Layout(XChDrawing* drawing) {
    CDrawingTableStyle style;
    drawing->GetTable()->GetTableStyle(style);
    return style;
  }
};

}  // namespace elements

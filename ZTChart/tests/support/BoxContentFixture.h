#pragma once
// A real project with one box whose content comes from a box-content layout made with the
// layout's own operations: text, field, picture and sub-box items placed in cells.
#include <memory>

#include "ElementFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "vlx/ILSBoxLayout.h"

namespace elements {

class BoxContentTest : public ElementTest {
protected:
  BoxContentTest() { person = Add(root, "person"); }

  // A new layout being edited, with a grid of the given size; a second layout goes into a cell
  // as a sub-box item.
  XPtr<vlxl6::ILSBoxLayout> MakeLayout(LONG rows, LONG columns) {
    XPtr<vlxl6::ILSBoxLayout> made;
    EXPECT_TRUE(project->CreateL6Layout(&made) && made);
    if (!made) return made;
    for (LONG r = 0; r < rows; ++r) EXPECT_TRUE(made->InsertRow(r, 0));
    for (LONG c = 0; c < columns; ++c) EXPECT_TRUE(made->InsertColumn(c));
    return made;
  }
  // The template of the key (-1 text, -2 sub-box, -3 picture, else a field id) placed at the
  // end of a cell (column codes -4 to -1 for the rows beside the grid).
  vlxl6::ILSItem* Place(vlxl6::ILSBoxLayout* into, LONG row, LONG column, LONG key) {
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> made, placed;
    EXPECT_TRUE(into->GetCell(row, column, &cell) && cell);
    EXPECT_TRUE(into->GetTemplate(key, &made) && made) << key;
    if (!cell || !made) return nullptr;
    LONG count = 0;
    for (XPtr<vlxl6::ILSItem> existing;
         !static_cast<nsLayoutBox::ICell*>(cell.get())->IsEmpty() && cell->GetItem(count, &existing) && existing;)
      ++count;
    EXPECT_TRUE(cell->InsertItem(count, made.get(), &placed) && placed);
    return placed.get();
  }
  void Span(vlxl6::ILSBoxLayout* in, LONG row, LONG column, LONG columns, LONG rows) {
    XPtr<vlxl6::ILSCell> cell;
    ASSERT_TRUE(in->GetCell(row, column, &cell) && cell);
    CL6CellStyle span(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
    span.cellParam2 = columns;
    span.cellParam3 = rows;
    ASSERT_TRUE(cell->SetStyle(&span));
  }
  // 0 fixed widths, 1 automatic with the peer boxes, 2 automatic alone.
  void WidthMode(vlxl6::ILSBoxLayout* of, int32_t mode) {
    CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_COLUMNS);
    ASSERT_TRUE(of->GetStyle(&style));
    style.columnMode = mode;
    ASSERT_TRUE(of->SetStyle(&style));
  }
  // A box field of the format named so; returns its id.
  LONG NewField(const WCHAR* name, EFieldSchema schema = efsGeneral) {
    XPtr<XChFieldDef> def;
    project->CreateFieldDef(&def, -1);
    EXPECT_TRUE(def);
    if (!def) return -1;
    XPtr<XProperty> style;
    EXPECT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
    auto& record = dynamic_cast<CFieldDefStyle&>(*style);
    record.schema = schema;
    record.owner = efoPosition;
    style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
    return def->GetId();
  }
  // The value as the user enters it, through the project's assign command.
  void SetValue(XChPosition* box, LONG field, const WCHAR* text) {
    XPtr<XChField> found;
    XPtr<XChFieldVal> fieldVal;
    ASSERT_TRUE(box->GetField(field, &found) && found && found->GetFieldVal(&fieldVal));
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(fieldVal.get())));
  }
  // The position's layout record with the members given, through the project's command.
  void PosLayout(XChPosition* box, LONG members, DWORD flags, std::pair<double, double> minimum = {}) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_POS_LAYOUT));
    auto& record = dynamic_cast<CPosLayout&>(*property);
    record.flags = flags;
    record.minSize = minimum;
    property->SetMembers(members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(box)));
  }
  // The chart's box of the position, built afresh.
  CZTBox* Built(XChPosition* position) {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    return BoxOf(*built, position);
  }

  XChPosition* person = nullptr;
  std::unique_ptr<CZTChart> built;
};

}  // namespace elements

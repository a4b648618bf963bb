#pragma once
// A project with a box-content layout being designed: a grid of cells, fields, text boxes and
// pictures placed in them with the layout's own operations.
#include <gtest/gtest.h>

#include "NullHost.h"
#include "platform/CString.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "sheets/designer/LayoutItems.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

class DesignerFixture : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0); }

  // A new layout with the grid given (and no rows above or below the box).
  XPtr<vlxl6::ILSBoxLayout> MakeLayout(LONG rows, LONG columns) {
    XPtr<vlxl6::ILSBoxLayout> made;
    EXPECT_TRUE(project->CreateL6Layout(&made) && made);
    if (!made) return made;
    for (LONG r = 0; r < rows; ++r) EXPECT_TRUE(made->InsertRow(r, 0));
    for (LONG c = 0; c < columns; ++c) EXPECT_TRUE(made->InsertColumn(c));
    return made;
  }
  // The template of the key (-1 text, -2 sub-box, -3 picture, else a field id).
  XPtr<vlxl6::ILSItem> Template(vlxl6::ILSBoxLayout* of, LONG key) {
    XPtr<vlxl6::ILSItem> made;
    EXPECT_TRUE(of->GetTemplate(key, &made) && made) << key;
    return made;
  }
  // The template placed at the end of the cell.
  vlxl6::ILSItem* Place(vlxl6::ILSBoxLayout* into, LONG row, LONG column, LONG key) {
    XPtr<vlxl6::ILSCell> cell = designer::CellAt(into, {row, column});
    XPtr<vlxl6::ILSItem> made = Template(into, key), placed;
    EXPECT_TRUE(cell && made);
    if (!cell || !made) return nullptr;
    EXPECT_TRUE(cell->InsertItem(designer::ItemCount(cell.get()), made.get(), &placed) && placed);
    return placed.get();
  }
  vlxl6::ILSItem* ItemAt(vlxl6::ILSBoxLayout* in, LONG row, LONG column, LONG index = 0) {
    XPtr<vlxl6::ILSItem> item;
    XPtr<vlxl6::ILSCell> cell = designer::CellAt(in, {row, column});
    return cell && cell->GetItem(index, &item) ? item.get() : nullptr;
  }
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
  // The text of every cell's items, row by row: "a b|c|" for two cells of one row.
  static std::string Cells(vlxl6::ILSBoxLayout* layout, LONG column0 = 0) {
    std::string out;
    for (LONG row = 0; row < designer::RowCount(layout, column0); ++row) {
      if (row) out += "/";
      for (LONG column = column0; column < (column0 < 0 ? column0 + 2 : designer::ColumnCount(layout)); ++column) {
        if (column != column0) out += "|";
        std::string cell;
        for (auto& item : designer::ItemsOf(designer::CellAt(layout, {row, column}).get())) {
          XVariant caption;
          item->GetCaption(caption);
          if (!cell.empty()) cell += " ";
          cell += ToUtf8(caption.GetText());
        }
        out += cell;
      }
    }
    return out;
  }

  CNullHost host;
  XPtr<XProject> project;
};

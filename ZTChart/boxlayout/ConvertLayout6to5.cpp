// Second-generation cells become first-generation cells of one items row each: every row of the
// second-generation grid is one first-generation grid row.
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/boxlayout/ConvertLayout.h"
#include "boxlayout/LayoutCommands.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

bool empty(vlxl6::ILSCell* cell) { return static_cast<nsLayoutBox::ICell*>(cell)->IsEmpty(); }

using ztchart::boxlayout::ProjectOf;
using ztchart::boxlayout::SetProperty;

constexpr LONG kSkippedKind = -2;

// The items row that takes the cell's items: its only row while that is an empty items row,
// otherwise a new one at its end.
XPtr<vlxls::ILSItemsRow> receivingRow(vlxls::ILSCell* cell) {
  XPtr<vlxls::ILSRow> row;
  if (cell->IsEmpty() || !cell->GetRow(0, &row) || cell->GetRowCount() != 1 || row->GetRowKind() != 1 ||
      !dynamic_cast<vlxls::ILSItemsRow*>(row.get())->IsEmpty())
    cell->InsertRow(cell->IsEmpty() ? 0 : cell->GetRowCount(), 1, &row);
  return XPtr<vlxls::ILSItemsRow>(dynamic_cast<vlxls::ILSItemsRow*>(row.get()));
}

// False when the row took no item for it.
bool item(vlxl6::ILSItem* from, vlxls::ILSItemsRow* into) {
  XProject* project = into ? ProjectOf(into) : nullptr;
  const LONG kind = from->GetItemType();
  if (!project || kind == kSkippedKind) return false;
  XPtr<vlxls::ILSItem> made;
  const int count = into->IsEmpty() ? 0 : into->GetItemCount();
  if (!into->InsertItem(count, kind == 0 ? 0 : 1, &made) || !made) return false;
  CL6ItemStyle look(CL6ItemStyle::kAllMembers);
  from->GetStyle(&look);
  XPtr<XProperty> flags;
  if (XCreateProp(&flags, XP_LS_ITEM)) {
    auto& style = dynamic_cast<CLSItemStyle&>(*flags);
    style.itemFlags = (look.itemFlags & 0x4000) | ((look.itemFlags & 0x3000) ? 0x1000 : 0);
    flags->SetMembers(CLSItemStyle::M_FLAG14 | CLSItemStyle::M_FLAG13 | CLSItemStyle::M_FLAG12);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(flags.get()), made.get()));
  }
  XVariant value;
  auto* object = dynamic_cast<XObject*>(from);
  if (object && object->GetValue(&value)) {
    XCommand assign(kAssignCode, nullptr, made.get());
    assign.value = value;
    project->ExecuteCommand(assign);
  }
  if (kind == 0) return true;
  XVariant shown;
  from->GetCaption(shown);
  project->ExecuteCommand(XCommand(shown.GetText(), made.get()));
  SetProperty(project, from, made.get(), XP_TEXT);
  SetProperty(project, from, made.get(), XP_TEXT_SHADOW);
  return true;
}

// The source cell (row, column or part) of `from` into the cell, when there is one.
void cell(vlxl6::ILSBoxLayout* from, LONG row, LONG column, vlxls::ILSCell* into, SConversionReport& report) {
  XPtr<vlxl6::ILSCell> source;
  if (!from->GetCell(row, column, &source) || empty(source.get())) return;
  XPtr<vlxls::ILSItemsRow> receiving = into ? receivingRow(into) : XPtr<vlxls::ILSItemsRow>();
  for (LONG i = 0; i < source->GetTermCount(); ++i) {
    XPtr<vlxl6::ILSItem> term;
    if (source->GetItem(i, &term) && !item(term.get(), receiving.get()))
      report.dropped.push_back({row, column, i, term->GetItemType()});
  }
}

XPtr<vlxls::ILSCell> cellAt(vlxls::ILSBoxLayout* layout, int row, int column) {
  XPtr<vlxls::ILSCell> cell;
  layout->GetCell(row, column, &cell);
  return cell;
}

void part(vlxl6::ILSBoxLayout* from, vlxls::ILSBoxLayout* to, LONG code, LONG rows, int row, int column,
          SConversionReport& report) {
  XPtr<vlxls::ILSCell> into = cellAt(to, row, column);
  for (LONG r = 0; r < rows; ++r) cell(from, r, code, into.get(), report);
}

}  // namespace

SConversionReport ConvertLayout6to5(vlxl6::ILSBoxLayout* from, vlxls::ILSBoxLayout* to) {
  SConversionReport report{.dropped = {}, .refused = true};
  XProject* project = from && to ? ProjectOf(to) : nullptr;
  XPtr<XProperty> style;
  if (!project || !XCreateProp(&style, XP_LS_BOX_LAYOUT)) return report;
  report.refused = false;
  CL6BoxLayoutStyle grid(CL6BoxLayoutStyle::kAllMembers);
  from->GetStyle(&grid);
  auto& layout = dynamic_cast<CLSBoxLayoutStyle&>(*style);
  layout.margins = grid.margins;
  layout.rowCount = grid.rowCount;
  layout.columnCount = grid.columnCount;
  style->SetMembers(0x13F);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), to));
  part(from, to, -4, grid.l6Param1, -2, 0, report);
  part(from, to, -3, grid.l6Param1, -2, 1, report);
  part(from, to, -2, grid.l6Param2, -1, 0, report);
  part(from, to, -1, grid.l6Param2, -1, 1, report);
  for (LONG r = 0; r < grid.rowCount; ++r)
    for (LONG c = 0; c < grid.columnCount; ++c) cell(from, r, c, cellAt(to, r, c).get(), report);
  auto line = [&](bool row, int index) {
    XPtr<XProperty> property;
    XPtr<vlxls::ILSLine> target;
    if (!XCreateProp(&property, XP_LINE) || !(row ? to->GetRowLine(index, &target) : to->GetColumnLine(index, &target))) return;
    auto& read = dynamic_cast<CLineStyle&>(*property);
    read.members = CLineStyle::kAllMembers;
    if (row ? from->GetRowSeparator(index, read) : from->GetColumnSeparator(index, read))
      project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target.get()));
  };
  for (int i = 0; i + 1 < grid.rowCount; ++i) line(true, i);
  for (int j = 0; j + 1 < grid.columnCount; ++j) line(false, j);
  return report;
}

#include "sheets/designer/LayoutItems.h"

#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace designer {

vlxl6::ILSCell* CellOf(vlxl6::ILSItem* item) {
  vlxl6::ILSInfo* parent = item ? item->GetParent() : nullptr;
  return parent && parent->GetLSType() == 1 ? dynamic_cast<vlxl6::ILSCell*>(parent) : nullptr;
}

vlxl6::ILSBoxLayout* LayoutOf(vlxl6::ILSCell* cell) {
  vlxl6::ILSInfo* parent = cell ? cell->GetParent() : nullptr;
  return parent ? dynamic_cast<vlxl6::ILSBoxLayout*>(parent) : nullptr;
}

bool PositionOf(vlxl6::ILSCell* cell, CCellPos& pos) {
  if (!cell) return false;
  cell->GetPosition(&pos.row, &pos.column);
  return pos.row >= 0;
}

bool PositionOf(vlxl6::ILSItem* item, CCellPos& pos) { return PositionOf(CellOf(item), pos); }

XPtr<vlxl6::ILSCell> CellAt(vlxl6::ILSBoxLayout* layout, const CCellPos& pos) {
  XPtr<vlxl6::ILSCell> cell;
  if (layout && pos.row >= 0) layout->GetCell(pos.row, pos.column, &cell);
  return cell;
}

bool IsCellEmpty(vlxl6::ILSCell* cell) { return !cell || static_cast<nsLayoutBox::ICell*>(cell)->IsEmpty(); }

LONG ItemCount(vlxl6::ILSCell* cell) { return IsCellEmpty(cell) ? 0 : cell->GetTermCount(); }

std::vector<XPtr<vlxl6::ILSItem>> ItemsOf(vlxl6::ILSCell* cell) {
  std::vector<XPtr<vlxl6::ILSItem>> items;
  const LONG count = ItemCount(cell);
  for (LONG i = 0; i < count; ++i) {
    XPtr<vlxl6::ILSItem> item;
    if (cell->GetItem(i, &item) && item) items.push_back(item);
  }
  return items;
}

void SpansOf(vlxl6::ILSCell* cell, LONG& columns, LONG& rows) {
  columns = rows = 0;
  if (cell) cell->GetSpan(&columns, &rows);
}

bool SetSpans(vlxl6::ILSCell* cell, LONG columns, LONG rows) {
  CL6CellStyle spans(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  spans.cellParam2 = columns;
  spans.cellParam3 = rows;
  return cell && cell->SetStyle(&spans);
}

LONG ColumnCount(vlxl6::ILSBoxLayout* layout) { return layout ? layout->GetCount(0, false) : 0; }

LONG RowCount(vlxl6::ILSBoxLayout* layout, LONG column) {
  return layout ? layout->GetCount(column >= 0 ? 0 : column, true) : 0;
}

bool IsPlaceholder(vlxl6::ILSItem* item) { return item && IsCellEmpty(CellOf(item)); }

DWORD ItemFlags(vlxl6::ILSItem* item) {
  CL6ItemStyle style(CL6ItemStyle::M_LABEL_SHOWN | CL6ItemStyle::M_FLAG13 | CL6ItemStyle::M_FLAG12 |
                     CL6ItemStyle::M_TRUNCATED | CL6ItemStyle::M_FLAG16);
  return item && item->GetStyle(&style) ? style.itemFlags : 0;
}

bool IsPictureField(vlxl6::ILSItem* item) {
  if (!item || item->GetItemType() != kFieldItem) return false;
  XPtr<XChFieldDef> field;
  item->GetFieldDef(&field);
  return field && field->GetType() == EFieldType(kPictureFieldType);
}

bool IsStaticPicture(vlxl6::ILSItem* item) {
  return item && item->GetItemType() == kStaticItem && (ItemFlags(item) & kPictureFlag);
}

bool IsTextBox(vlxl6::ILSItem* item) {
  return item && item->GetItemType() == kStaticItem && !(ItemFlags(item) & kPictureFlag);
}

void RunDesignCommand(const XCommand& command) {
  XProject* project = command.target ? XGetProject(command.target.get()) : nullptr;
  if (!project) return;
  const bool quiet = project->SetQuietFlag(true);
  project->ExecuteCommand(command);
  project->SetQuietFlag(quiet);
}

CString CaptionOf(vlxl6::ILSItem* item) {
  XVariant caption;
  if (item) item->GetCaption(caption);
  return CString(caption.GetText());
}

std::vector<XPtr<vlxl6::ILSItem>> AllItems(vlxl6::ILSBoxLayout* layout) {
  std::vector<XPtr<vlxl6::ILSItem>> items;
  const LONG columns = ColumnCount(layout);
  for (LONG column = -4; column < columns; ++column)
    for (LONG row = 0; row < RowCount(layout, column); ++row)
      for (auto& item : ItemsOf(CellAt(layout, {row, column}).get())) items.push_back(item);
  return items;
}

}  // namespace designer

// The layout's work on its content as a whole: free items to copy into rows, placing and removing
// fields, and the list of the fields it shows.
#include <algorithm>

#include "charts/boxlayout5/CBoxLayout.h"
#include "charts/boxlayout5/LSItems.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

namespace {

LONG fieldIdOf(CDataUnknown* item) {
  auto* field = dynamic_cast<CItemField*>(item);
  CDataUnknown* definition = field ? field->FieldDef() : nullptr;
  return definition ? definition->GetKey() : -1;
}

CDataUnknown* fieldDefOf(XChFieldDef* field) {
  auto* data = dynamic_cast<CDataUnknown*>(field);
  return data && data->GetClassId() == kFieldDefClass ? data : nullptr;
}

}  // namespace

// Grid rows from the last, each from its last column; then the cells below and the cells above,
// column 1 before column 0.
template <class F>
void CBoxLayout::visitCells(F&& visit) const {
  for (LONG r = m_rows - 1; r >= 0; --r)
    for (LONG c = m_columns - 1; c >= 0; --c)
      if (CRowsCell* cell = Cell(r, c)) visit(*cell);
  for (LONG row : {-1, -2})
    for (LONG c : {1, 0})
      if (CRowsCell* cell = Cell(row, c)) visit(*cell);
}

bool CBoxLayout::CreateLabel(vlxls::ILSLabel** label, const WCHAR* text) {
  XPtr<CItemLabel> made(new CItemLabel(this, kLSFreeKey));
  if (made && text) made->SetText(text);
  return HandOut(made.get(), label);
}

bool CBoxLayout::CreateField(vlxls::ILSField** field, XChFieldDef* fieldDef) {
  XPtr<CItemField> made(new CItemField(this, kLSFreeKey));
  if (made) made->SetFieldDef(XPtr<CDataUnknown>(fieldDefOf(fieldDef)));
  return HandOut(made.get(), field);
}

bool CBoxLayout::CreateSeparator(vlxls::ILSHSeparator** separator) {
  XPtr<CSeparator> made(new CSeparator(this, kLSFreeKey));
  return HandOut(made.get(), separator);
}

bool CBoxLayout::RemoveFieldItems(XChFieldDef* fieldDef) {
  const LONG id = fieldDef ? fieldDef->GetId() : -1;
  bool removed = false;
  visitCells([&](CRowsCell& cell) {
    for (int i = cell.Count() - 1; i >= 0; --i) {
      auto* row = dynamic_cast<CItemsRow*>(cell.Row(i));
      if (!row) continue;
      for (int j = row->Count() - 1; j >= 0; --j)
        if (dynamic_cast<CItemField*>(row->Item(j)) && fieldIdOf(row->Item(j)) == id) {
          row->RemoveItem(j);
          removed = true;
        }
      if (row->IsEmpty()) cell.RemoveRow(i);
    }
    cell.Tidy();
  });
  if (!removed) return false;
  for (LONG r = 0; r < m_rows && m_rows >= 2;) {
    bool empty = true;
    for (LONG c = 0; c < m_columns && empty; ++c) empty = !Cell(r, c) || Cell(r, c)->IsEmpty();
    if (empty) DeleteRow(r);
    else ++r;
  }
  return true;
}

int CBoxLayout::AddField(XChFieldDef* fieldDef) {
  RemoveFieldItems(fieldDef);
  XPtr<vlxls::ILSField> free;
  CreateField(&free, fieldDef);
  LONG column = m_columns;
  while (column > 0 && Cell(m_rows - 1, column - 1) && Cell(m_rows - 1, column - 1)->IsEmpty()) --column;
  if (column == m_columns) {
    InsertRow(m_rows);
    column = 0;
  }
  CRowsCell* target = Cell(m_rows - 1, column);
  if (!target) return -1;
  XPtr<vlxls::ILSRow> row;
  XPtr<vlxls::ILSItem> item;
  auto* items = target->InsertRow(0, 1, &row) ? dynamic_cast<vlxls::ILSItemsRow*>(row.get()) : nullptr;
  if (items && items->InsertItem(0, 0, &item)) item->CopyFrom(free.get());
  return target->GetKey();
}

int CBoxLayout::FindFieldAbove(int cellKey) {
  const LONG row = static_cast<int16_t>(cellKey & 0xFFFF), column = static_cast<int16_t>(cellKey >> 16);
  if (row < 1) return -1;
  LONG found = -1;
  for (LONG r = std::min(row, m_rows) - 1; r >= 0; --r) {
    CRowsCell* cell = Cell(r, column);
    auto* first = cell && !cell->IsEmpty() ? dynamic_cast<CItemsRow*>(cell->Row(0)) : nullptr;
    auto* item = first && !first->IsEmpty() ? dynamic_cast<CItemField*>(first->Item(0)) : nullptr;
    if (!item) continue;
    found = fieldIdOf(item);
    auto* definition = dynamic_cast<XChFieldDef*>(item->FieldDef());
    if (definition && definition->GetType() != eftPicture) return found;
  }
  return found;
}

void CBoxLayout::Seal() {
  m_sealed = true;
  m_usedFields.clear();
  visitCells([&](CRowsCell& cell) {
    for (int i = cell.Count() - 1; i >= 0; --i)
      if (auto* row = dynamic_cast<CItemsRow*>(cell.Row(i)))
        for (int j = row->Count() - 1; j >= 0; --j)
          if (auto* field = dynamic_cast<CItemField*>(row->Item(j)); field && field->FieldDef())
            m_usedFields.emplace_back(field->FieldDef());
  });
}

void CBoxLayout::NoteFieldChange(CDataUnknown* before, CDataUnknown* after) {
  m_usedFields.remove_if([&](const XPtr<CDataUnknown>& field) { return field.get() == before || field.get() == after; });
  if (after) m_usedFields.emplace_back(after);
}

}  // namespace vlx

// Copying a layout into a layout of another project, which keeps its own records and fields.
#include <optional>
#include <utility>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "vlx/XAction.h"

namespace vlx {

namespace {

constexpr LONG kLineLook = CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH;

// The target's template key for an item: its field mapped, or its item type; none for a field
// that the target does not take.
std::optional<LONG> templateKey(CDataUnknown* element, IXFieldAssigner* fields) {
  auto* item = dynamic_cast<CL6Item*>(element);
  if (!item) return dynamic_cast<CL6Root*>(element) ? std::optional<LONG>(kL6SubBoxTemplate) : std::nullopt;
  if (item->ItemType() != kL6FieldItem) return kL6TextTemplate;
  const LONG field = item->GetFieldDef(nullptr);
  const LONG mapped = fields && field != -1 ? fields->AssignField(field) : field;
  return mapped == -1 ? std::nullopt : std::optional<LONG>(mapped);
}

}  // namespace

bool CL6Root::CopyTo(vlxl6::ILSBoxLayout* target, IXFieldAssigner* fields) {
  auto* into = dynamic_cast<CL6Root*>(target);
  XPtr<XProperty> grid;
  if (!into || into == this || !into->IsEditable() || !XCreateProp(&grid, XP_L6_BOX_LAYOUT)) return false;
  for (const Range& range : std::exchange(into->m_merges, {})) into->resetRange(range);
  grid->SetMembers(grid->GetAllMembers());
  ReadProp(grid.get(), 0);
  into->WriteProp(grid.get());
  copySeparatorsTo(*into);
  for (const auto& [key, cell] : m_cells)
    if (CL6Cell* to = into->GetCell(L6CellRow(key), L6CellColumn(key))) copyCellTo(*cell, *to, fields);
  for (const Range& range : m_merges)
    if (into->readRange(range)) into->m_merges.push_back(range), into->applyRange(range);
  return true;
}

// The look of each line, so that the target finds or makes its own line records.
void CL6Root::copySeparatorsTo(CL6Root& into) const {
  for (const bool rows : {true, false}) {
    const size_t count = (rows ? m_rowSeparators : m_columnSeparators).size();
    for (LONG i = 0; i < static_cast<LONG>(count); ++i)
      for (const LONG members : {kLineLook, LONG{CLineStyle::M_DIRECTION}}) {
        CLineStyle line(members);
        if (getSeparator(rows ? m_rowSeparators : m_columnSeparators, i, line))
          rows ? into.SetRowSeparator(i, line) : into.SetColumnSeparator(i, line);
      }
  }
}

void CL6Root::copyCellTo(CL6Cell& from, CL6Cell& to, IXFieldAssigner* fields) {
  while (to.ItemCount() && to.RemoveItem(to.ItemCount() - 1)) {}
  CL6Root* top = to.Layout() ? to.Layout()->Top() : nullptr;
  for (LONG i = from.ItemCount() - 1; top && i >= 0; --i) {
    CDataUnknown* item = from.GetItem(i);
    const std::optional<LONG> key = templateKey(item, fields);
    CDataUnknown* made = nullptr;
    if (!key || !to.InsertItem(0, top->GetTemplate(*key), &made) || !made) continue;
    if (auto* nested = dynamic_cast<CL6Root*>(item)) nested->CopyTo(dynamic_cast<CL6Root*>(made), fields);
    else if (auto* copied = dynamic_cast<CL6Item*>(made)) dynamic_cast<CL6Item*>(item)->CopyInto(*copied);
  }
}

}  // namespace vlx

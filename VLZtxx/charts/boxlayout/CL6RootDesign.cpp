// Editing a layout by its fields: placing and removing fields and profiles, and the copies a
// box's two layouts are edited in.
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

CL6Cell* cellOf(CDataUnknown* item) { return item ? dynamic_cast<CL6Cell*>(item->GetOwner()) : nullptr; }

std::vector<XPtr<XChFieldDef>> fieldDefsOf(XDataFactory* factory) {
  std::vector<XPtr<XChFieldDef>> out;
  XPtr<XIterator> defs;
  if (XProject* project = factory ? factory->GetProject() : nullptr) project->EnumFieldDefs(&defs);
  XPtr<XObj> element;
  while (defs && defs->GetNext(&element))
    if (XPtr<XChFieldDef> def(element.get()); def) out.push_back(def);
  return out;
}

LONG categoryOf(XChFieldDef* field) { return (static_cast<LONG>(field->GetSchema()) >> 8) & 0xFF; }

bool picksMultiRecord(XChFieldDef* field) {
  CFieldDefStyle style(CFieldDefStyle::M_MULTI_RECORDS_FIELD);
  return field->GetFieldDefStyle(style) && (style.members & CFieldDefStyle::M_MULTI_RECORDS_FIELD) && (style.flags & 0x20);
}

template <class Fn>
void forEachItem(const std::map<LONG, XPtr<CL6Cell>>& cells, Fn fn) {
  for (const auto& [key, cell] : cells)
    for (LONG i = 0; i < cell->ItemCount(); ++i) fn(cell->GetItem(i));
}

}  // namespace

LONG CL6Root::GetSubBoxUse() {
  if (!IsTop()) return 2;
  return cellOf(GetTemplate(kL6SubBoxTemplate)) ? 1 : 0;
}

std::vector<CDataUnknown*> CL6Root::EnumTemplates() {
  CL6Root* top = Top();
  if (top != this) return top ? top->EnumTemplates() : std::vector<CDataUnknown*>();
  std::vector<CDataUnknown*> out;
  if (!IsEditable()) return out;
  GetTemplate(kL6TextTemplate);  // makes them on first need
  std::vector<LONG> keys{kL6TextTemplate, kL6PictureTemplate, kL6SubBoxTemplate};
  for (const auto& def : fieldDefsOf(m_pFactory)) keys.push_back(def->GetId());
  for (LONG key : keys)
    if (const auto it = m_templates.find(key); it != m_templates.end()) out.push_back(it->second.get());
  return out;
}

std::vector<XPtr<XChFieldDef>> CL6Root::EnumPlacedFieldDefs() {
  CL6Root* top = Top();
  if (top != this) return top ? top->EnumPlacedFieldDefs() : std::vector<XPtr<XChFieldDef>>();
  std::vector<XPtr<XChFieldDef>> out;
  for (auto& def : fieldDefsOf(m_pFactory))
    if (cellOf(GetTemplate(def->GetId()))) out.push_back(def);
  return out;
}

bool CL6Root::PlaceFieldDef(XChFieldDef* field, LONG* cellKey) {
  if (cellKey) *cellKey = -1;
  if (!field || !IsEditable()) return false;
  CDataUnknown* item = GetTemplate(field->GetId());
  if (!item || cellOf(item)) return false;
  const LONG rows = m_counts[kGridRows], columns = m_counts[kGridColumns];
  CL6Cell* chosen = nullptr;
  for (LONG c = columns - 1; rows > 0 && c >= 0; --c) {
    CL6Cell* cell = GetCell(rows - 1, c);
    if (!cell || !cell->IsEmpty() || !cell->ColumnSpan() || !cell->RowSpan()) break;
    chosen = cell;
  }
  if (!chosen) {
    if (!InsertRow(rows, 0) || (columns == 0 && !InsertColumn(0))) return false;
    chosen = GetCell(rows, 0);
  }
  if (!chosen || !chosen->InsertItem(0, item, nullptr)) return false;
  if (cellKey) *cellKey = chosen->GetKey();
  return true;
}

// The line of a cell emptied by a removal goes: its grid row, then its column, or its band row.
void CL6Root::clearAfterRemoval(CL6Cell* cell) {
  const LONG row = cell->Row(), column = cell->Column();
  if (column < 0) {
    CL6Cell* other = GetCell(row, column == -4 || column == -2 ? column + 1 : column - 1);
    if (!other || other->IsEmpty()) DeleteRow(row, column);
    return;
  }
  if (lineIsEmpty(true, row)) DeleteRow(row, 0);
  if (column < m_counts[kGridColumns] && lineIsEmpty(false, column)) DeleteColumn(column);
}

bool CL6Root::RemoveFieldDef(XChFieldDef* field) {
  if (!field) return false;
  bool changed = false;
  CL6Root* nested = nullptr;
  forEachItem(m_cells, [&](CDataUnknown* element) {
    if (auto* item = dynamic_cast<CL6Item*>(element)) changed |= item->ForgetField(field);
    else if (!nested) nested = dynamic_cast<CL6Root*>(element);
  });
  CDataUnknown* placed = GetTemplate(field->GetId());
  CL6Cell* cell = cellOf(placed);
  if (cell && cell->Layout() == this && cell->RemoveItem(placed->GetKey())) {
    changed = true;
    if (cell->IsEmpty()) clearAfterRemoval(cell);
  }
  if (nested) changed |= nested->RemoveFieldDef(field);
  return changed;
}

bool CL6Root::MayRefer(XChFieldDef* field) {
  if (!field) return false;
  if (cellOf(GetTemplate(field->GetId()))) return true;
  bool refers = false;
  forEachItem(m_cells, [&](CDataUnknown* element) {
    if (refers) return;
    if (auto* item = dynamic_cast<CL6Item*>(element)) refers = item->Shows(field);
    else if (auto* nested = dynamic_cast<CL6Root*>(element)) refers = nested->MayRefer(field);
  });
  return refers;
}

bool CL6Root::RemoveProfile(XChProfile* profile) {
  auto* data = dynamic_cast<XDataUnknown*>(profile);
  if (!data) return false;
  bool changed = false;
  forEachItem(m_cells, [&](CDataUnknown* element) {
    if (auto* item = dynamic_cast<CL6Item*>(element)) changed |= item->ForgetProfile(data);
    else if (auto* nested = dynamic_cast<CL6Root*>(element)) changed |= nested->RemoveProfile(profile);
  });
  return changed;
}

LONG CL6Root::FindFieldAbove(LONG cellKey) {
  const LONG column = L6CellColumn(cellKey);
  for (LONG row = L6CellRow(cellKey) - 1; row >= 0; --row) {
    CL6Cell* cell = GetCell(row, column);
    for (LONG i = cell ? cell->ItemCount() - 1 : -1; i >= 0; --i) {
      auto* item = dynamic_cast<CL6Item*>(cell->GetItem(i));
      XPtr<XChFieldDef> field;
      if (item && item->ItemType() == kL6FieldItem && item->GetFieldDef(&field) != -1 && field->GetType() != eftPicture)
        return field->GetId();
    }
  }
  return -1;
}

// --- Copies to edit ---

XPtr<CL6Root> CL6Root::newTop() {
  auto* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
  if (!project) return XPtr<CL6Root>();
  return XPtr<CL6Root>(new CL6Root(project, m_pFactory->NextKey(kClassId)));
}

XPtr<CL6Root> CL6Root::CreateSingleCopy() {
  if (!IsTop() || GetSubBoxUse() == 1) return XPtr<CL6Root>();
  XPtr<CL6Root> copy = newTop();
  if (copy) copy->CopyFrom(*this);
  return copy;
}

LONG CL6Root::GetState() { return IsTop() && !IsNotAttached() ? 0 : 2; }

// Also a layout whose sub-box is placed: the copy is adapted, never stored as it is.
bool CL6Root::Clone(vlxl6::ILSBoxLayout** copy) {
  XPtr<CL6Root> made = IsTop() ? newTop() : XPtr<CL6Root>();
  if (made) made->CopyFrom(*this);
  return XObjCopyRef(static_cast<vlxl6::ILSBoxLayout*>(made.get()), copy);
}

void CL6Root::EnumShownFieldDefs(XIterator** fields) { EnumPlacedFieldDefs(fields); }

XPtr<CL6Root> CL6Root::CreateMultiRecord(bool split) {
  if (!IsTop()) return XPtr<CL6Root>();
  XPtr<CL6Root> made = newTop();
  if (!made) return made;
  if (GetSubBoxUse() == 1) made->CopyFrom(*this);
  else if (split) splitInto(*made);
  else makeMultiRecord(*made);
  return made;
}

// The bands stay outside; the grid moves into the sub-box, which fills the outer grid.
void CL6Root::splitInto(CL6Root& outer) {
  auto* subBox = dynamic_cast<CL6Root*>(outer.GetTemplate(kL6SubBoxTemplate));
  if (!subBox) return;
  outer.m_margins = subBox->m_margins = m_margins;
  for (LONG first : {-4, -2})
    for (LONG r = 0; r < m_counts[bandOf(first).rows]; ++r) outer.InsertRow(r, first);
  outer.InsertRow(0, 0);
  outer.InsertColumn(0);
  outer.GetCell(0, 0)->InsertItem(0, static_cast<CDataUnknown*>(subBox), nullptr);
  for (LONG r = 0; r < m_counts[kGridRows]; ++r) subBox->InsertRow(r, 0);
  for (LONG c = 0; c < m_counts[kGridColumns]; ++c) subBox->InsertColumn(c);
  subBox->m_widthMode = m_widthMode;
  subBox->m_widths = m_widths;
  for (const auto& [key, cell] : m_cells) {
    CL6Root& into = L6CellColumn(key) < 0 ? outer : *subBox;
    if (CL6Cell* target = into.GetCell(L6CellRow(key), L6CellColumn(key))) target->CopyFrom(*cell);
  }
  for (const Range& range : m_merges) (range[0] < 0 ? outer : *subBox).m_merges.push_back(range);
}

// A default from the project's fields: the first above a line, the sub-box below with the second.
void CL6Root::makeMultiRecord(CL6Root& made) {
  const auto defs = fieldDefsOf(m_pFactory);
  XChFieldDef* first = nullptr;
  for (const auto& def : defs)
    if (picksMultiRecord(def.get())) { first = def.get(); break; }
  for (const auto& def : defs)
    if (!first && categoryOf(def.get()) == 6) first = def.get();
  XChFieldDef* second = nullptr;
  for (const auto& def : defs)
    if (def.get() != first && categoryOf(def.get()) == 7) { second = def.get(); break; }
  for (const auto& def : defs)
    if (!second && def.get() != first) second = def.get();
  made.InsertColumn(0);
  for (LONG r = 0; r < (first ? 2 : 1); ++r) made.InsertRow(r, 0);
  if (first) {
    made.GetCell(0, 0)->InsertItem(0, made.GetTemplate(first->GetId()), nullptr);
    CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
    line.style = LINE_SOLID;
    line.color = CBackground::kNoColor;
    line.width = 1.0 / 72.0;
    made.SetRowSeparator(0, line);
    line.members = CLineStyle::M_DIRECTION;
    line.direction = 3;
    made.SetRowSeparator(0, line);
  }
  auto* subBox = dynamic_cast<CL6Root*>(made.GetTemplate(kL6SubBoxTemplate));
  if (!subBox) return;
  made.GetCell(made.m_counts[kGridRows] - 1, 0)->InsertItem(0, static_cast<CDataUnknown*>(subBox), nullptr);
  if (!second) return;
  subBox->InsertRow(0, 0);
  subBox->InsertColumn(0);
  subBox->GetCell(0, 0)->InsertItem(0, made.GetTemplate(second->GetId()), nullptr);
}

}  // namespace vlx

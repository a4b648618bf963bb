#include "files/earliest/CBoxLayouts.h"

#include <algorithm>
#include <cstdlib>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout5/LSParts.h"
#include "objects/core/CDataFactory.h"
#include "orgdata/boxes/FirstGenLayouts.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"

namespace ZTX {
namespace {

constexpr int kAbove = 1, kBelow = 2, kWidths = 8;
constexpr size_t kHead = 10;

class CCodeParser {
public:
  CCodeParser(const BYTE* code, size_t length, const std::function<bool(int)>& known)
      : m_code(code), m_length(length), m_known(known) {}

  std::vector<CBoxLayouts::CRow> Rows() {
    while (m_at < m_length && step()) {
    }
    return std::move(m_rows);
  }

private:
  using CRow = CBoxLayouts::CRow;

  bool operand(int& value) {
    if (m_at >= m_length) return false;
    value = m_code[m_at++];
    return true;
  }
  CRow* current() { return m_open ? &m_rows.back() : nullptr; }
  CBoxLayouts::CCell* lastCell() {
    CRow* row = current();
    return row && !row->cells.empty() ? &row->cells.back() : nullptr;
  }
  // False when the code ends.
  bool step() {
    const int op = m_code[m_at++];
    int value = 0;
    switch (op) {
      case 1:
        if (!operand(value)) return false;
        if (!m_open) m_rows.push_back({m_pendingFlags, 0, {}}), m_open = true;
        current()->cells.push_back({value == 0xFF || !m_known(value) ? -1 : value, 0, 0, 0});
        return true;
      case 2:
        if (!operand(value)) return false;
        if (CBoxLayouts::CCell* cell = lastCell()) cell->markA = value == 0 ? 1 : value == 1 ? 2 : 3;
        return true;
      case 3:
        if (!operand(value)) return false;
        if (CRow* row = current(); row && value <= 1) row->mark = value + 1;
        else if (CBoxLayouts::CCell* cell = lastCell()) cell->markB = 3;
        return true;
      case 4: m_pendingFlags &= ~kAbove, endRow(); return true;
      case 5: m_pendingFlags |= kBelow, endRow(); return true;
      case 6: endRow(); return true;
      case 7: m_widths.clear(); return true;
      case 8:
        m_widths.clear();
        if (!operand(value)) return false;
        if (value == 0) return true;
        if (m_length - m_at < static_cast<size_t>(value)) return false;
        m_widths.assign(m_code + m_at, m_code + m_at + value);
        m_at += value;
        return true;
      case 9: return true;
      default: endRow(); return false;
    }
  }
  void endRow() {
    CRow* row = current();
    if (!row) return;
    if (!m_widths.empty() && row->cells.size() <= m_widths.size()) {
      for (size_t i = 0; i < row->cells.size(); ++i) row->cells[i].width = m_widths[i];
      row->flags |= kWidths;
    }
    m_widths.clear();
    row->flags |= m_pendingFlags;
    while (!row->cells.empty() && row->cells.back().field < 0) row->cells.pop_back();
    if (row->cells.empty()) m_rows.pop_back();
    m_open = false;
  }

  const BYTE* m_code;
  size_t m_length;
  const std::function<bool(int)>& m_known;
  size_t m_at = 0;
  std::vector<CRow> m_rows;
  bool m_open = false;
  int m_pendingFlags = kAbove;
  std::vector<int> m_widths;
};

bool isGrid(const CBoxLayouts::CRow& row) { return (row.flags & (kAbove | kBelow)) == 0; }

void setLine(XProject* project, EXProperty kind, vlx::XObj* target) {
  XPtr<XProperty> property;
  if (!target || !XCreateProp(&property, kind)) return;
  auto& line = dynamic_cast<CLineStyle&>(*property);
  line.style = LINE_SOLID;
  property->SetMembers(CLineStyle::M_STYLE);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
}

XPtr<vlxls::ILSCell> cellAt(vlxls::ILSBoxLayout& layout, int row, int column) {
  XPtr<vlxls::ILSCell> cell;
  layout.GetCell(row, column, &cell);
  return cell;
}

}  // namespace

std::vector<CBoxLayouts::CRow> CBoxLayouts::Rows(const BYTE* code, size_t length, const std::function<bool(int)>& known) {
  return CCodeParser(code, length, known).Rows();
}

void CBoxLayouts::Handle(const CRecord& record) {
  if (m_state.walk != 0 || record.tag != 0x23) return;
  NeedsLength(record, kHead);
  build(Word(record, 0), record);
}

void CBoxLayouts::build(WORD number, const CRecord& record) {
  auto* factory = dynamic_cast<vlx::CDataFactory*>(m_state.project);
  if (!factory) return;
  XPtr<XDataUnknown> made;
  made.Attach(factory->NewCachedRecord(vlx::kBoxLayoutClass));
  XPtr<vlxls::ILSBoxLayout> layout(made.get());
  if (!layout) return;
  const std::function<bool(int)> known = [this](int id) {
    XPtr<XChFieldDef> def;
    return m_state.project->GetFieldDef(id, &def) && def;
  };
  const std::vector<CRow> rows = Rows(record.body + kHead, record.length - kHead, known);
  // A cell to a column when every grid row has as many cells, else all in the first column.
  size_t width = 0;
  bool regular = true;
  XPropAuto<CPropT<CLSBoxLayoutStyle, XP_LS_BOX_LAYOUT>> style(0x3F);
  for (const CRow& row : rows) {
    if (!isGrid(row)) continue;
    regular = regular && (width == 0 || row.cells.size() == width);
    width = row.cells.size();
    ++style.rowCount;
  }
  style.columnCount = width == 0 ? 0 : regular ? static_cast<int32_t>(width) : 1;
  const auto inset = [&](size_t at) { return m_state.Length(std::abs(Short(record, at))); };
  style.margins = {inset(4), inset(2), inset(8), inset(6)};
  m_state.Apply(&style, layout.get());
  fill(*layout, rows, regular);
  m_state.layouts[number] = layout;
}

// Grid rows fill the grid's rows in turn; rows above and below the box put their first cell on the
// left and the others on the right.
void CBoxLayouts::fill(vlxls::ILSBoxLayout& layout, const std::vector<CRow>& rows, bool regular) const {
  int gridRow = 0;
  for (const CRow& row : rows) {
    const bool widths = (row.flags & kWidths) != 0;
    if (!isGrid(row)) {
      const int place = row.flags & kAbove ? -2 : -1;
      item(cellAt(layout, place, 0).get(), {row.cells.front()}, widths);
      if (row.cells.size() > 1) item(cellAt(layout, place, 1).get(), {row.cells.begin() + 1, row.cells.end()}, widths);
      continue;
    }
    for (size_t c = 0; regular && c < row.cells.size(); ++c) item(cellAt(layout, gridRow, static_cast<int>(c)).get(), {row.cells[c]}, widths);
    if (!regular) item(cellAt(layout, gridRow, 0).get(), row.cells, widths);
    XPtr<vlxls::ILSLine> line;
    if (row.mark != 0 && layout.GetRowLine(gridRow, &line)) setLine(m_state.project, XP_LINE, line.get());
    ++gridRow;
  }
}

// One items row of the cell holding the fields of the cells.
void CBoxLayouts::item(vlxls::ILSCell* cell, const std::vector<CCell>& cells, bool widths) const {
  XPtr<vlxls::ILSRow> made;
  if (!cell || !cell->InsertRow(cell->IsEmpty() ? 0 : cell->GetRowCount(), 1, &made)) return;
  auto* row = dynamic_cast<vlx::CItemsRow*>(made.get());
  if (!row) return;
  for (const CCell& entry : cells) {
    XPtr<XChFieldDef> def;
    XPtr<vlxls::ILSItem> field;
    if (entry.field < 0 || !m_state.project->GetFieldDef(entry.field, &def) || !row->InsertItem(row->Count(), 0, &field))
      continue;
    XCommand assign(kAssignCode, nullptr, field.get());
    assign.value.SetObject(def.get());
    m_state.project->ExecuteCommand(assign);
    if (entry.markB == 3) setLine(m_state.project, XP_LS_ITEM_LINE1, field.get());
    if (entry.markA == 3) setLine(m_state.project, XP_LS_ITEM_LINE2, field.get());
    if (!widths) continue;
    row->SetFixedWidths(true);
    row->SetWidth(row->Count() - 1, entry.width < 2 ? 1 : std::min(entry.width, 100));
  }
}

void CBoxLayouts::Give(WORD number, XChPosition* box) const {
  const auto found = m_state.layouts.find(number);
  auto* object = dynamic_cast<vlx::CDataUnknown*>(box);
  if (found == m_state.layouts.end() || !object) return;
  XPtr<vlx::CDataUnknown> root = vlx::RootFromOldLayout(*object, found->second.get());
  if (!root) return;
  XPropAuto<CPropT<CL6PosStyle, XP_L6_POS>> style(CL6PosStyle::M_LAYOUT);
  style.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(static_cast<XDataUnknown*>(root.get())));
  m_state.Apply(&style, box);
}

}  // namespace ZTX

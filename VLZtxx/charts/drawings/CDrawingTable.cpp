#include "charts/drawings/CDrawingTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/drawings/CDrawing.h"
#include "charts/drawings/CDrawingTableItem.h"
#include "charts/drawings/DrawingRecords.h"
#include "objects/core/CDataHolder.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {

constexpr LONG kRefused = -4;
constexpr LONG kGridFields = 0x0F;
constexpr LONG kGridTaken = 0x0D;  // the direction is not the grid's to set

std::vector<double> readSizes(const void* data, LONG count) {
  std::vector<double> sizes(data && count > 0 ? static_cast<size_t>(count) : 0);
  if (!sizes.empty()) std::memcpy(sizes.data(), data, sizes.size() * sizeof(double));
  return sizes;
}

std::vector<double> resized(const std::vector<double>& sizes, LONG count, double fresh) {
  std::vector<double> next(sizes.begin(), sizes.begin() + std::min<size_t>(sizes.size(), static_cast<size_t>(count)));
  next.resize(static_cast<size_t>(count), fresh);
  return next;
}

}  // namespace

CDrawingTable::~CDrawingTable() {
  for (CDataUnknown* cell : m_cells) cell->Release();
}

void CDrawingTable::NotifyDrawing() {
  if (auto* shown = dynamic_cast<CDrawing*>(drawing::Ancestor(*this, kDrawingClass))) shown->NotifyAnchorSide();
}

// --- Interface ---

bool CDrawingTable::GetTableStyle(CDrawingTableStyle& style) { return drawing::ReadStyle(*this, style, XP_DRAWING_TABLE); }

bool CDrawingTable::GetLineStyle(CLineStyle& style) { return drawing::ReadStyle(*this, style, XP_LINE); }

bool CDrawingTable::GetItem(int row, int column, XChDrawingTableItem** cell) {
  XPtr<XDataUnknown> found;
  FindRelated(kTableCellClass, CellId(row, column), &found);
  return XObjCastAddRef(found.get(), cell);
}

CDataUnknown* CDrawingTable::cellAt(LONG row, LONG column) const {
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return nullptr;
  auto it = m_cells.begin();
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
  if (index >= m_cells.size()) return nullptr;
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return *it;
}

// Places of the grid outside it are refused: the table stays as it is.
void CDrawingTable::MoveRow(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= m_rows || to >= m_rows) return;
  std::vector<double> heights = m_heights;
  std::swap(heights[static_cast<size_t>(from)], heights[static_cast<size_t>(to)]);
  storeSizes(kHeightsValue, heights);
  std::vector<CDataUnknown*> moving;
  for (LONG column = 0; column < m_columns; ++column) moving.push_back(cellAt(from, column));
  CDataUnknown* target = from < to ? cellAt(to + 1, 0) : cellAt(to, 0);
  SetValueById(kRenumberUndoValue, nullptr, 0);
  for (CDataUnknown* cell : moving) place(drawing::kPlaceBefore, cell, target);
  SetValueById(kRenumberValue, nullptr, 0);
}

void CDrawingTable::MoveColumn(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= m_columns || to >= m_columns) return;
  std::vector<double> widths = m_widths;
  std::swap(widths[static_cast<size_t>(from)], widths[static_cast<size_t>(to)]);
  storeSizes(kWidthsValue, widths);
  std::vector<std::pair<CDataUnknown*, CDataUnknown*>> pairs;
  for (LONG row = 0; row < m_rows; ++row) pairs.emplace_back(cellAt(row, from), cellAt(row, to));
  SetValueById(kRenumberUndoValue, nullptr, 0);
  for (const auto& [cell, target] : pairs) place(from < to ? drawing::kPlaceAfter : drawing::kPlaceBefore, cell, target);
  SetValueById(kRenumberValue, nullptr, 0);
}

void CDrawingTable::storeSizes(LONG valueId, const std::vector<double>& sizes) {
  SetValueById(valueId, sizes.data(), static_cast<LONG>(sizes.size()));
}

void CDrawingTable::place(LONG code, CDataUnknown* cell, CDataUnknown* target) {
  const XPlacePair pair{static_cast<XDataUnknown*>(cell), static_cast<XDataUnknown*>(target)};
  SetValueById(code, &pair, kTableCellClass);
}

// --- Properties ---

LONG CDrawingTable::GetPropIds(const EXProperty** ids) { return XGetTablePropIds(ids, -1); }

bool CDrawingTable::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  LONG asked = property->GetMembers();
  if (!asked) asked = property->GetAllMembers();
  property->SetMembers(0);
  if (property->GetPropId() == XP_DRAWING_TABLE) {
    auto& style = dynamic_cast<CDrawingTableStyle&>(*property);
    style.columnCount = static_cast<uint16_t>(m_columns);
    style.columnWidths.SetArray(static_cast<DWORD>(m_widths.size()), m_widths.data());
    style.rowCount = static_cast<uint16_t>(m_rows);
    style.rowHeights.SetArray(static_cast<DWORD>(m_heights.size()), m_heights.data());
    style.tableFlag = m_flag & 1;
    style.members = asked & CDrawingTableStyle::kAllMembers;
    return true;
  }
  if (property->GetPropId() != XP_LINE) return false;
  LONG defined = 0;
  const LONG filled = drawing::FillFromRecord(m_grid.get(), *property, asked & kGridFields, defined);
  auto& line = dynamic_cast<CLineStyle&>(*property);
  line.startArrow = line.endArrow = CArrowStyle();  // the grid has no arrows
  property->SetMembers(filled | (asked & (CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW)));
  property->AllMembers = kGridFields;
  return true;
}

void CDrawingTable::WriteProp(XProperty* property) {
  if (!property) return;
  if (property->GetPropId() == XP_LINE) {
    const LONG saved = property->GetMembers();
    property->SetMembers(saved & kGridTaken);
    ApplyProp(property, static_cast<XObject*>(m_grid.get()), kGridValue, kLineFmtClass, kGridFields);
    property->SetMembers(saved);
    return;
  }
  if (property->GetPropId() != XP_DRAWING_TABLE) return;
  const auto& style = dynamic_cast<const CDrawingTableStyle&>(*property);
  const auto count = [&](LONG valueId, uint16_t value) {
    const int16_t stored = static_cast<int16_t>(value);
    SetValueById(valueId, &stored, 0);
  };
  const auto sizes = [&](LONG valueId, const XVariant& value) {
    if (value.Tag() == XVariant::kArray) SetValueById(valueId, value.GetArray(), static_cast<LONG>(value.GetLength()));
  };
  if (style.members & CDrawingTableStyle::M_COLUMN_COUNT) count(kColumnsValue, style.columnCount);
  if (style.members & CDrawingTableStyle::M_COLUMN_WIDTHS) sizes(kWidthsValue, style.columnWidths);
  if (style.members & CDrawingTableStyle::M_ROW_COUNT) count(kRowsValue, style.rowCount);
  if (style.members & CDrawingTableStyle::M_ROW_HEIGHTS) sizes(kHeightsValue, style.rowHeights);
  if (style.members & CDrawingTableStyle::M_TABLE_FLAG) {
    const BYTE flag = static_cast<BYTE>(style.tableFlag ? (m_flag | 1) : (m_flag & ~1));
    SetValueById(kFlagValue, &flag, 0);
  }
}

// --- Stored values ---

LONG CDrawingTable::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kGridValue: setGrid(data ? drawing::ReadValue<LONG>(data) : -1); break;
    case kColumnsValue:
      if (data) setColumns(drawing::ReadValue<int16_t>(data));
      break;
    case kRowsValue:
      if (data) setRows(drawing::ReadValue<int16_t>(data));
      break;
    case kWidthsValue: setSizes(valueId, m_widths, data, length); break;
    case kHeightsValue: setSizes(valueId, m_heights, data, length); break;
    case kFlagValue:
      if (data) setFlag(drawing::ReadValue<BYTE>(data));
      break;
    case kRenumberUndoValue: drawing::RecordOld(*this, kRenumberValue, nullptr, 0); break;
    case kRenumberValue:
      drawing::RecordNew(*this, kRenumberValue, nullptr, 0);
      renumber();
      break;
    case drawing::kPlaceAfter:
    case drawing::kPlaceBefore:
      if (length == kTableCellClass && data) {
        const auto pair = drawing::ReadValue<XPlacePair>(data);
        moveCells(valueId, dynamic_cast<CDataUnknown*>(pair.object), dynamic_cast<CDataUnknown*>(pair.anchor));
      }
      break;
    default: break;
  }
  return 0;
}

bool CDrawingTable::fits(LONG rows, LONG columns) {
  if (rows >= 0 && columns >= 0 && rows * columns <= kMaxCells) return true;
  if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
  return false;
}

void CDrawingTable::setRows(LONG rows) {
  if (rows == m_rows || !fits(rows, m_columns)) return;
  const bool replaying = !m_pFactory || m_pFactory->IsReplaying();
  const LONG old = m_rows;
  if (rows > old && !replaying) {
    for (LONG row = old; row < rows; ++row)
      for (LONG column = 0; column < m_columns; ++column) makeCell(row, column);
  } else if (rows < old) {
    drawing::RecordOld(*this, kHeightsValue, m_heights.data(), static_cast<LONG>(m_heights.size()));
    for (LONG i = (old - rows) * m_columns; i > 0 && !replaying && !m_cells.empty(); --i)
      m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(m_cells.back()));
  }
  const int16_t next = static_cast<int16_t>(rows);
  drawing::RecordValue(*this, kRowsValue, &m_rows, &next, 0, 0);
  m_rows = next;
  m_heights = resized(m_heights, rows, kNewHeight);
  NotifyDrawing();
}

void CDrawingTable::setColumns(LONG columns) {
  if (columns == m_columns || !fits(m_rows, columns)) return;
  const bool replaying = !m_pFactory || m_pFactory->IsReplaying();
  const LONG old = m_columns;
  if (columns > old && !replaying) {
    std::vector<CDataUnknown*> following;  // the cell after each row's last one
    for (LONG row = 0; row < m_rows; ++row) following.push_back(cellAt(row + 1, 0));
    for (LONG row = 0; row < m_rows; ++row)
      for (LONG column = old; column < columns; ++column)
        if (CDataUnknown* cell = makeCell(row, column)) place(drawing::kPlaceBefore, cell, following[static_cast<size_t>(row)]);
  } else if (columns < old) {
    drawing::RecordOld(*this, kWidthsValue, m_widths.data(), static_cast<LONG>(m_widths.size()));
    std::vector<CDataUnknown*> dropped;
    for (LONG row = 0; row < m_rows && !replaying; ++row)
      for (LONG column = columns; column < old; ++column) dropped.push_back(cellAt(row, column));
    for (CDataUnknown* cell : dropped) {
      XPtr<CDataUnknown> keep(cell);
      place(drawing::kPlaceBefore, cell, nullptr);
      m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(cell));
    }
  }
  const int16_t next = static_cast<int16_t>(columns);
  drawing::RecordValue(*this, kColumnsValue, &m_columns, &next, 0, 0);
  m_columns = next;
  m_widths = resized(m_widths, columns, kNewWidth);
  NotifyDrawing();
}

// A size array must give one size per row or column.
void CDrawingTable::setSizes(LONG valueId, std::vector<double>& sizes, const void* data, LONG count) {
  const LONG expected = valueId == kWidthsValue ? m_columns : m_rows;
  if (count != expected) {
    if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
    return;
  }
  const std::vector<double> next = readSizes(data, count);
  bool same = next.size() == sizes.size();
  for (size_t i = 0; same && i < next.size(); ++i) same = IsNearlyEqual(next[i], sizes[i]);
  if (same) return;
  drawing::RecordValue(*this, valueId, sizes.data(), next.data(), static_cast<LONG>(sizes.size()), count);
  sizes = next;
  NotifyDrawing();
}

void CDrawingTable::setGrid(LONG id) {
  XPtr<CDataUnknown> next = drawing::ProjectObject(*this, kLineFmtClass, id);
  if (next.get() == m_grid.get()) return;
  drawing::RecordReference(*this, kGridValue, m_grid.get(), next.get());
  m_grid = next;
  NotifyDrawing();
}

void CDrawingTable::setFlag(BYTE flag) {
  if (flag == m_flag) return;
  drawing::RecordValue(*this, kFlagValue, &m_flag, &flag, 0, 0);
  m_flag = flag;
  NotifyDrawing();
}

CDataUnknown* CDrawingTable::makeCell(LONG row, LONG column) {
  XPtr<XDataUnknown> made;
  CDataHolder::CreateByClassId(this, kTableCellClass, CellId(row, column), &made);
  if (!made) return nullptr;
  m_pFactory->NotifyCreated(made.get());
  auto* cell = dynamic_cast<CDataUnknown*>(made.get());
  return cell && !cell->IsDeleted() ? cell : nullptr;
}

void CDrawingTable::moveCells(LONG code, CDataUnknown* cell, CDataUnknown* target) {
  CDataUnknown* predecessor = nullptr;
  if (!drawing::PlaceInList(m_cells, code, cell, target, predecessor)) return;
  drawing::RecordMove(*cell, code, target, predecessor);
}

void CDrawingTable::renumber() {
  if (m_columns <= 0) return;
  LONG index = 0;
  for (CDataUnknown* cell : m_cells) {
    if (auto* item = dynamic_cast<CDrawingTableItem*>(cell)) item->SetId(CellId(index / m_columns, index % m_columns));
    ++index;
  }
}

// --- Lifecycle ---

bool CDrawingTable::Attach() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    XPropAuto<CPropT<CLineStyle, XP_LINE>> grid(kGridFields);
    grid.style = LINE_SOLID;
    grid.direction = 0;
    grid.color = 0xFF000000;  // drawn in the drawing's border colour
    grid.width = 1.0 / 72.0;
    XPtr<XDataUnknown> record;
    FindInOwner(&grid, kLineFmtClass, &record);
    m_grid = XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(record.get()));
    const int16_t one = 1;
    SetValueById(kRowsValue, &one, 0);
    SetValueById(kColumnsValue, &one, 0);
  }
  DataChangeGuard guard(this);
  return CDataHolded::Attach();
}

void CDrawingTable::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    const int16_t none = 0;
    SetValueById(kRowsValue, &none, 0);
    SetValueById(kColumnsValue, &none, 0);
  }
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

bool CDrawingTable::AcceptChild(CDataUnknown* child) {
  NotifyDrawing();
  if (child->GetClassId() != kTableCellClass) return false;
  if (std::any_of(m_cells.begin(), m_cells.end(), [&](CDataUnknown* cell) { return cell->GetKey() == child->GetKey(); }))
    return false;
  child->AddRef();
  m_cells.push_back(child);
  return true;
}

void CDrawingTable::ChildRemoved(CDataUnknown* child) {
  NotifyDrawing();
  const auto it = std::find(m_cells.begin(), m_cells.end(), child);
  if (it == m_cells.end()) return;
  m_cells.erase(it);
  child->Detach();
  child->Release();
}

bool CDrawingTable::EnumRelated(LONG, XIterator** out) {
  XPtr<XIterator> cells(new CListIterator<CDataUnknown>(static_cast<XChDrawingTable*>(this), &m_cells));
  return XObjCopyRef(cells.get(), out);
}

bool CDrawingTable::FindRelated(LONG, LONG key, XDataUnknown** out) {
  const auto it = std::find_if(m_cells.begin(), m_cells.end(), [&](CDataUnknown* cell) { return cell->GetKey() == key; });
  return it == m_cells.end() ? XNoInterface(out) : XObjCopyRef(static_cast<XDataUnknown*>(*it), out);
}

// --- Writing ---

void CDrawingTable::EnumRefs(XAction* visitor) {
  if (m_grid) visitor->VisitRef(static_cast<XDataUnknown*>(m_grid.get()));
}

void CDrawingTable::EnumValues(XAction* visitor) {
  const LONG grid = m_grid ? m_grid->GetKey() : -1;
  visitor->VisitValue(kGridValue, &grid, 0);
  visitor->VisitValue(kColumnsValue, &m_columns, 0);
  visitor->VisitValue(kWidthsValue, m_widths.data(), static_cast<LONG>(m_widths.size()));
  visitor->VisitValue(kRowsValue, &m_rows, 0);
  visitor->VisitValue(kHeightsValue, m_heights.data(), static_cast<LONG>(m_heights.size()));
  visitor->VisitValue(kFlagValue, &m_flag, 0);
}

void CDrawingTable::EnumChildren(XAction* visitor) {
  for (CDataUnknown* cell : m_cells) visitor->VisitChild(static_cast<XDataUnknown*>(cell));
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDrawingTable, vlx::kTableClass> g_drawingTableCreator;
}

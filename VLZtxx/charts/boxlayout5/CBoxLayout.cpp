#include "charts/boxlayout5/CBoxLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "charts/designs/DesignDefaults.h"
#include "objects/core/CDataFactory.h"
#include "objects/records/CL5PosStyle.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace vlx {

namespace {

constexpr double kMarginTolerance = 0.0003937;
constexpr LONG kMaxCount = 32767;
constexpr LONG kUnreadable = 106;

template <class T>
T* attachNew(CDataUnknown* owner, LONG key) {
  XPtr<T> made(new T(owner, key));
  return made && made->Attach() ? made.get() : nullptr;
}

void detachPart(const XPtr<CDataUnknown>& part) {
  if (XPtr<CDataUnknown> keep = part) keep->Detach();
}

template <class T>
bool equalParts(const XPtr<T>& a, const XPtr<T>& b) {
  return a && b ? a->IsEqual(b.get()) : !a && !b;
}

CBoxLayout* heldLayout(XProperty* property) {
  auto* style = dynamic_cast<CL5PosStyle*>(property);
  return style ? dynamic_cast<CBoxLayout*>(style->layout.get()) : nullptr;
}

LONG signedHalf(LONG value) { return static_cast<int16_t>(value & 0xFFFF); }

}  // namespace

CBoxLayout::CBoxLayout(CDataUnknown* owner, LONG key) : CDataCached(owner, key) {
  XPtr<XProperty> defaults;
  if (XCreateProp(&defaults, XP_LS_BOX_LAYOUT)) {
    FillDesignDefaults(defaults.get(), m_pFactory ? m_pFactory->GetProject() : nullptr);
    const auto& style = dynamic_cast<const CLSBoxLayoutStyle&>(*defaults);
    m_left = style.margins.left, m_top = style.margins.top, m_right = style.margins.right, m_bottom = style.margins.bottom;
    m_switch1 = style.lsParam3, m_switch2 = style.lsParam4, m_switch3 = style.lsParam5;
  }
  for (LONG outside : {0xFFFE, 0x1FFFE, 0xFFFF, 0x1FFFF}) attachNew<CRowsCell>(this, outside);
  m_cells.resize(1);
  attachNew<CRowsCell>(this, 0);
}

LONG CBoxLayout::GetPropIds(const EXProperty** ids) {
  static const EXProperty kinds[] = {XP_LS_BOX_LAYOUT};
  *ids = kinds;
  return 1;
}

bool CBoxLayout::ReadProp(XProperty* property, LONG) {
  auto* style = dynamic_cast<CLSBoxLayoutStyle*>(property);
  if (!style || property->GetPropId() != XP_LS_BOX_LAYOUT) {
    if (property) property->SetMembers(0);
    return false;
  }
  const LONG asked = property->GetMembers() ? property->GetMembers() : CLSBoxLayoutStyle::kAllMembers;
  style->margins.left = m_left, style->margins.top = m_top, style->margins.right = m_right, style->margins.bottom = m_bottom;
  style->rowCount = m_rows, style->columnCount = m_columns;
  style->lsParam3 = m_switch1, style->lsParam4 = m_switch2, style->lsParam5 = m_switch3;
  property->SetMembers(asked);
  return true;
}

void CBoxLayout::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<CLSBoxLayoutStyle*>(property);
  if (!style || m_sealed || property->GetPropId() != XP_LS_BOX_LAYOUT) return;
  const LONG given = property->GetMembers();
  auto count = [](LONG value) { return static_cast<int16_t>(std::clamp<LONG>(value, 1, kMaxCount)); };
  auto put = [&](LONG member, LONG id, auto value) {
    if (given & member) SetValueById(id, &value, 0);
  };
  put(CLSBoxLayoutStyle::M_LEFT_MARGIN, kLeftId, style->margins.left);
  put(CLSBoxLayoutStyle::M_TOP_MARGIN, kTopId, style->margins.top);
  put(CLSBoxLayoutStyle::M_RIGHT_MARGIN, kRightId, style->margins.right);
  put(CLSBoxLayoutStyle::M_BOTTOM_MARGIN, kBottomId, style->margins.bottom);
  put(CLSBoxLayoutStyle::M_ROW_COUNT, kRowsId, count(style->rowCount));
  put(CLSBoxLayoutStyle::M_COLUMN_COUNT, kColumnsId, count(style->columnCount));
  put(CLSBoxLayoutStyle::M_LS_PARAM3, kSwitch1Id, static_cast<signed char>(style->lsParam3));
  put(CLSBoxLayoutStyle::M_LS_PARAM4, kSwitch2Id, static_cast<signed char>(style->lsParam4));
  put(CLSBoxLayoutStyle::M_LS_PARAM5, kSwitch3Id, static_cast<signed char>(style->lsParam5));
}

bool CBoxLayout::GetValue(XVariant& value) {
  auto* style = dynamic_cast<CL5PosStyle*>(PropertyOf(value));
  if (!style) return false;
  if (style->members & CL5PosStyle::M_LAYOUT) style->layout = XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(this)));
  style->members &= CL5PosStyle::M_LAYOUT;
  return true;
}

void CBoxLayout::SetValue(const XVariant& value) {
  if (CBoxLayout* other = heldLayout(PropertyOf(value))) CopyFrom(other);
}

bool CBoxLayout::MatchesProp(XProperty* property) {
  CBoxLayout* other = heldLayout(property);
  return other && (other == this || IsEqual(other));
}

XPtr<CRowsCell>* CBoxLayout::outsidePlace(LONG key) {
  const LONG row = signedHalf(key), column = key >> 16;
  if ((row != -2 && row != -1) || (column != 0 && column != 1)) return nullptr;
  return std::addressof(m_outside[(row == -2 ? kAbove0 : kBelow0) + column]);
}

XPtr<CRowsCell>* CBoxLayout::gridPlace(LONG key) {
  const LONG row = signedHalf(key), column = key >> 16;
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return nullptr;
  const size_t index = static_cast<size_t>(row) * m_columns + column;
  return index < m_cells.size() ? std::addressof(m_cells[index]) : nullptr;
}

CRowsCell* CBoxLayout::Cell(LONG row, LONG column) const {
  XPtr<CRowsCell>* place = const_cast<CBoxLayout*>(this)->outsidePlace(CellKey(row, column));
  if (!place) place = const_cast<CBoxLayout*>(this)->gridPlace(CellKey(row, column));
  return place ? place->get() : nullptr;
}

bool CBoxLayout::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  XDataUnknown* found = nullptr;
  if (classId == kRowsCellClass) {
    XPtr<CRowsCell>* place = outsidePlace(key);
    if (!place) place = gridPlace(key);
    found = place ? place->get() : nullptr;
  } else if (classId == kGridLineClass) {
    const LONG row = key & 0xFFFF, column = static_cast<DWORD>(key) >> 16;
    if (column && !row && column <= static_cast<LONG>(m_columnLines.size())) found = m_columnLines[column - 1].get();
    if (!column && row && row <= static_cast<LONG>(m_rowLines.size())) found = m_rowLines[row - 1].get();
  }
  return found ? XObjCopyRef(found, out) : XNoInterface(out);
}

bool CBoxLayout::Attach() {
  Seal();
  return CDataCached::Attach();
}

void CBoxLayout::DropKey() {
  m_sealed = false;
  m_usedFields.clear();
  CDataCached::DropKey();
}

bool CBoxLayout::AcceptChild(CDataUnknown* child) {
  const LONG key = child->GetKey();
  switch (child->GetClassId()) {
    case kGridLineClass: {
      const LONG row = key & 0xFFFF, column = static_cast<DWORD>(key) >> 16;
      if (row && column) return true;
      auto& lines = column ? m_columnLines : m_rowLines;
      const LONG index = (column ? column : row) - 1;
      if (index < 0 || index >= static_cast<LONG>(lines.size())) return false;
      lines[index] = XPtr<CGridLine>(dynamic_cast<CGridLine*>(child));
      return true;
    }
    case kRowsCellClass: {
      XPtr<CRowsCell>* place = outsidePlace(key);
      if (!place) place = gridPlace(key);
      if (!place) return false;
      *place = XPtr<CRowsCell>(dynamic_cast<CRowsCell*>(child));
      return true;
    }
    case kSeparatorClass:
    case kItemLabelClass:
    case kItemFieldClass: return true;
    default: return false;
  }
}

void CBoxLayout::ChildRemoved(CDataUnknown* child) {
  auto clear = [child](auto& place) {
    if (place.get() == child) place = std::remove_reference_t<decltype(place)>();
  };
  for (auto& cell : m_outside) clear(cell);
  for (auto& cell : m_cells) clear(cell);
  for (auto& line : m_rowLines) clear(line);
  for (auto& line : m_columnLines) clear(line);
}

void CBoxLayout::WriteValues(XAction* writer) {
  const int16_t rows = static_cast<int16_t>(m_rows), columns = static_cast<int16_t>(m_columns);
  const signed char switches[] = {static_cast<signed char>(m_switch1), static_cast<signed char>(m_switch2),
                                  static_cast<signed char>(m_switch3)};
  writer->VisitValue(kTopId, &m_top, 0);
  writer->VisitValue(kLeftId, &m_left, 0);
  writer->VisitValue(kRightId, &m_right, 0);
  writer->VisitValue(kBottomId, &m_bottom, 0);
  writer->VisitValue(kRowsId, &rows, 0);
  writer->VisitValue(kColumnsId, &columns, 0);
  writer->VisitValue(kSwitch1Id, &switches[0], 0);
  writer->VisitValue(kSwitch2Id, &switches[1], 0);
  writer->VisitValue(kSwitch3Id, &switches[2], 0);
}

void CBoxLayout::Enumerate(XAction* visitor) {
  CDataCached::Enumerate(visitor);
  auto child = [visitor](const auto& part) {
    if (part) visitor->VisitChild(static_cast<XDataUnknown*>(part.get()));
  };
  child(m_outside[kAbove0]);
  child(m_outside[kAbove1]);
  for (const auto& cell : m_cells) child(cell);
  for (const auto& line : m_rowLines) child(line);
  for (const auto& line : m_columnLines) child(line);
  child(m_outside[kBelow0]);
  child(m_outside[kBelow1]);
}

void CBoxLayout::OnLastRelease() {
  for (auto& cell : m_outside) detachPart(XPtr<CDataUnknown>(cell.get()));
  while (!m_cells.empty()) {
    detachPart(XPtr<CDataUnknown>(m_cells.back().get()));
    m_cells.pop_back();
  }
  for (auto* lines : {&m_rowLines, &m_columnLines})
    while (!lines->empty()) {
      detachPart(XPtr<CDataUnknown>(lines->back().get()));
      lines->pop_back();
    }
  m_usedFields.clear();
  CDataCached::OnLastRelease();
}

void CBoxLayout::ReadValue(LONG valueId, const void* data, LONG) {
  signed char byte = 0;
  int16_t count = 0;
  switch (valueId) {
    case kTopId: ReadStored(data, m_top); break;
    case kLeftId: ReadStored(data, m_left); break;
    case kRightId: ReadStored(data, m_right); break;
    case kBottomId: ReadStored(data, m_bottom); break;
    case kSwitch1Id: if (ReadStored(data, byte)) m_switch1 = byte; break;
    case kSwitch2Id: if (ReadStored(data, byte)) m_switch2 = byte; break;
    case kSwitch3Id: if (ReadStored(data, byte)) m_switch3 = byte; break;
    case kRowsId:
    case kColumnsId: {
      if (!ReadStored(data, count)) break;
      const LONG rows = valueId == kRowsId ? count : m_rows, columns = valueId == kColumnsId ? count : m_columns;
      // A grid outside the format, or one too large to hold, is refused with the whole layout.
      if (rows < 1 || columns < 1 || rows * columns > kMaxCells) {
        if (m_pFactory && ProjectLoading()) m_pFactory->SetStatus(kUnreadable, false);
        break;
      }
      if (valueId == kRowsId) setRows(count);
      else setColumns(count);
      break;
    }
    default: break;
  }
}

void CBoxLayout::makeCell(LONG row, LONG column) { attachNew<CRowsCell>(this, CellKey(row, column)); }

void CBoxLayout::makeLine(LONG key) { attachNew<CGridLine>(this, key); }

void CBoxLayout::setRows(LONG rows) {
  for (; m_rows > rows; --m_rows) {
    for (LONG c = m_columns - 1; c >= 0; --c) {
      detachPart(XPtr<CDataUnknown>(m_cells.back().get()));
      m_cells.pop_back();
    }
    detachPart(XPtr<CDataUnknown>(m_rowLines.back().get()));
    m_rowLines.pop_back();
  }
  const LONG from = m_rows;
  m_rows = std::max(rows, m_rows);
  for (LONG i = from; i < m_rows; ++i)
    for (LONG c = 0; c < m_columns; ++c) {
      m_cells.emplace_back();
      makeCell(i, c);
      if (c == 0) {
        m_rowLines.emplace_back();
        makeLine(i);
      }
    }
}

bool CBoxLayout::columnEmpty(LONG column) const {
  for (LONG r = 0; r < m_rows; ++r)
    if (CRowsCell* cell = Cell(r, column); cell && !cell->IsEmpty()) return false;
  return true;
}

void CBoxLayout::setColumns(LONG columns) {
  if (columns == m_columns - 1) {
    LONG drop = m_columns - 1;
    for (LONG c = m_columns - 2; c >= 0; --c)
      if (columnEmpty(c)) {
        drop = c;
        break;
      }
    moveColumnToEnd(drop);
  }
  if (columns < m_columns) shrinkColumns(columns);
  else if (columns > m_columns) growColumns(columns);
}

void CBoxLayout::shrinkColumns(LONG columns) {
  const LONG before = m_columns;
  for (LONG r = m_rows - 1; r >= 0; --r)
    for (LONG c = before - 1; c >= columns; --c) {
      const size_t index = static_cast<size_t>(r) * before + c;
      detachPart(XPtr<CDataUnknown>(m_cells[index].get()));
      m_cells.erase(m_cells.begin() + index);
      if (r == 0) {
        detachPart(XPtr<CDataUnknown>(m_columnLines.back().get()));
        m_columnLines.pop_back();
      }
    }
  m_columns = columns;
}

void CBoxLayout::growColumns(LONG columns) {
  const LONG before = m_columns;
  m_columns = columns;
  for (LONG i = 0; i < m_rows; ++i)
    for (LONG c = before; c < columns; ++c) {
      m_cells.insert(m_cells.begin() + static_cast<size_t>(i) * columns + c, XPtr<CRowsCell>());
      makeCell(i, c);
      if (i == 0) {
        m_columnLines.emplace_back();
        makeLine(c << 16);
      }
    }
}

void CBoxLayout::place(XPtr<CRowsCell> cell, LONG row, LONG column) {
  if (cell) cell->Rekey(CellKey(row, column));
  m_cells[static_cast<size_t>(row) * m_columns + column] = std::move(cell);
}

void CBoxLayout::moveColumnToEnd(LONG column) {
  for (LONG r = 0; r < m_rows; ++r) {
    XPtr<CRowsCell> moving = m_cells[static_cast<size_t>(r) * m_columns + column];
    for (LONG c = column; c + 1 < m_columns; ++c) place(m_cells[static_cast<size_t>(r) * m_columns + c + 1], r, c);
    place(moving, r, m_columns - 1);
  }
}

void CBoxLayout::moveRowToEnd(LONG row) {
  for (LONG c = m_columns - 1; c >= 0; --c) {
    XPtr<CRowsCell> moving = m_cells[static_cast<size_t>(row) * m_columns + c];
    for (LONG r = row; r + 1 < m_rows; ++r) place(m_cells[static_cast<size_t>(r + 1) * m_columns + c], r, c);
    place(moving, m_rows - 1, c);
  }
}

bool CBoxLayout::InsertRow(int pos) {
  const LONG rows = m_rows;
  const int16_t next = static_cast<int16_t>(rows + 1);
  SetValueById(kRowsId, &next, 0);
  if (m_rows != rows + 1) return false;
  pos = std::clamp<LONG>(pos, 0, rows);
  // The new last row moves to pos; the ones from pos on move one down. Grid lines stay.
  for (LONG c = 0; c < m_columns; ++c) {
    XPtr<CRowsCell> moving = m_cells[static_cast<size_t>(rows) * m_columns + c];
    for (LONG r = rows; r > pos; --r) place(m_cells[static_cast<size_t>(r - 1) * m_columns + c], r, c);
    place(moving, pos, c);
  }
  return true;
}

bool CBoxLayout::InsertColumn(int pos) {
  const LONG columns = m_columns;
  const int16_t next = static_cast<int16_t>(columns + 1);
  SetValueById(kColumnsId, &next, 0);
  if (m_columns != columns + 1) return false;
  pos = std::clamp<LONG>(pos, 0, columns);
  // The new last column moves to pos; the ones from pos on move one to the right.
  for (LONG r = 0; r < m_rows; ++r) {
    XPtr<CRowsCell> moving = m_cells[static_cast<size_t>(r) * m_columns + columns];
    for (LONG c = columns; c > pos; --c) place(m_cells[static_cast<size_t>(r) * m_columns + c - 1], r, c);
    place(moving, r, pos);
  }
  return true;
}

bool CBoxLayout::DeleteRow(int pos) {
  if (pos < 0 || pos >= m_rows || m_rows < 2) return false;
  moveRowToEnd(pos);
  const int16_t next = static_cast<int16_t>(m_rows - 1);
  SetValueById(kRowsId, &next, 0);
  return true;
}

bool CBoxLayout::DeleteColumn(int pos) {
  if (pos < 0 || pos >= m_columns || m_columns < 2) return false;
  moveColumnToEnd(pos);
  shrinkColumns(m_columns - 1);
  return true;
}

bool CBoxLayout::IsEqual(vlxls::ILSInfo* info) {
  auto* other = dynamic_cast<CBoxLayout*>(info);
  if (!other || other->m_rows != m_rows || other->m_columns != m_columns || other->m_switch1 != m_switch1 ||
      other->m_switch2 != m_switch2 || other->m_switch3 != m_switch3)
    return false;
  for (auto [a, b] : {std::pair{m_left, other->m_left}, {m_top, other->m_top}, {m_right, other->m_right}, {m_bottom, other->m_bottom}})
    if (std::fabs(a - b) > kMarginTolerance) return false;
  for (int i = 0; i < 4; ++i)
    if (!equalParts(m_outside[i], other->m_outside[i])) return false;
  auto all = [](const auto& mine, const auto& theirs) {
    if (mine.size() != theirs.size()) return false;
    for (size_t i = mine.size(); i-- > 0;)
      if (!equalParts(mine[i], theirs[i])) return false;
    return true;
  };
  return all(m_cells, other->m_cells) && all(m_rowLines, other->m_rowLines) && all(m_columnLines, other->m_columnLines);
}

bool CBoxLayout::CopyFrom(vlxls::ILSInfo* info) {
  auto* other = dynamic_cast<CBoxLayout*>(info);
  if (!other) return false;
  XPtr<XProperty> style;
  if (!XCreateProp(&style, XP_LS_BOX_LAYOUT)) return false;
  style->SetMembers(CLSBoxLayoutStyle::kAllMembers);
  other->ReadProp(style.get(), 0);
  WriteProp(style.get());
  for (int i = 0; i < 4; ++i)
    if (m_outside[i] && other->m_outside[i]) m_outside[i]->CopyFrom(other->m_outside[i].get());
  auto copyAll = [](auto& mine, const auto& theirs) {
    for (size_t i = std::min(mine.size(), theirs.size()); i-- > 0;)
      if (mine[i] && theirs[i]) mine[i]->CopyFrom(theirs[i].get());
  };
  copyAll(m_cells, other->m_cells);
  m_switch1 = other->m_switch1;
  copyAll(m_rowLines, other->m_rowLines);
  m_switch2 = other->m_switch2;
  copyAll(m_columnLines, other->m_columnLines);
  return true;
}

bool CBoxLayout::GetStyle(CLSBoxLayoutStyle& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_LS_BOX_LAYOUT)) return false;
  property->SetMembers(style.members);
  if (!ReadProp(property.get(), 0)) {
    style.members = 0;
    return false;
  }
  style = dynamic_cast<const CLSBoxLayoutStyle&>(*property);
  return true;
}

bool CBoxLayout::GetColumnLine(int index, vlxls::ILSLine** line) {
  XPtr<XDataUnknown> found;
  FindRelated(kGridLineClass, (index + 1) << 16, &found);
  return HandOut(dynamic_cast<CDataUnknown*>(found.get()), line);
}

bool CBoxLayout::GetRowLine(int index, vlxls::ILSLine** line) {
  XPtr<XDataUnknown> found;
  if (index >= 0) FindRelated(kGridLineClass, index + 1, &found);
  return HandOut(dynamic_cast<CDataUnknown*>(found.get()), line);
}

bool CBoxLayout::GetCell(int row, int column, vlxls::ILSCell** cell) { return HandOut(Cell(row, column), cell); }

void CBoxLayout::GetUsedFieldDefs(XIterator** fields) {
  XPtr<CStdListIterator> list(new CStdListIterator());
  for (const auto& field : m_usedFields) list->push_back(XPtr<XObj>(static_cast<XDataUnknown*>(field.get())));
  XObjCopyRef(static_cast<XIterator*>(list.get()), fields);
}

void CBoxLayout::Duplicate(XObj** copy) {
  auto* factory = dynamic_cast<CDataFactory*>(m_pFactory);
  XPtr<XDataUnknown> made;
  if (factory) made.Attach(factory->NewCachedRecord(kClassId));
  auto* layout = dynamic_cast<CBoxLayout*>(made.get());
  if (!layout) return (void)XNoInterface(copy);
  layout->CopyFrom(this);
  XObjCopyRef(static_cast<XObj*>(static_cast<vlxls::ILSBoxLayout*>(layout)), copy);
}

}  // namespace vlx

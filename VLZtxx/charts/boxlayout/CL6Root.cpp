#include "charts/boxlayout/CL6Root.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

enum : LONG { kMarginsId = 25, kCountsId = 37, kRowLinesId = 53, kColumnLinesId = 69, kMergesId = 85, kModeId = 100, kWidthsId = 121 };
constexpr double kMargin = 2.0 / 72.0;
constexpr double kMarginTolerance = 0.0003937;
constexpr LONG kDefaultWidthMode = 2;

LONG idOf(const XPtr<CDataUnknown>& object) { return object ? object->GetKey() : -1; }

bool sameRecords(const std::vector<XPtr<CDataUnknown>>& a, const std::vector<XPtr<CDataUnknown>>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) { return x.get() == y.get(); });
}

void writeIds(XAction* writer, LONG valueId, const std::vector<XPtr<CDataUnknown>>& records) {
  std::vector<LONG> ids;
  for (const auto& record : records) ids.push_back(idOf(record));
  writer->VisitValue(valueId, ids.data(), static_cast<LONG>(ids.size()));
}

// The single layout a kind-51 property names, or null.
XObj* singleLayout(XProperty* property) {
  auto* pos = XCast<CL6PosStyle>(property);
  if (!pos) return nullptr;
  const LONG members = pos->members & (CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  if (members == CL6PosStyle::M_LAYOUT) return pos->layout.get();
  return members == CL6PosStyle::M_LAYOUT2 ? pos->layout2.get() : nullptr;
}

}  // namespace

CL6Root::CL6Root(CDataUnknown* owner, LONG key)
    : CDataCached(owner, key), m_margins{kMargin, kMargin, kMargin, kMargin}, m_widthMode(kDefaultWidthMode),
      m_designMode(IsTop()) {}

bool CL6Root::IsTop() const { return m_pOwner && m_pOwner->GetClassId() == kProjectClass; }

CL6Root* CL6Root::Holder() const {
  if (auto* above = XCast<CL6Root>(m_pOwner)) return above;
  auto* cell = XCast<CL6Cell>(m_pOwner);
  return cell ? cell->Layout() : nullptr;
}

// Walked up in a loop: the depth of a nesting costs no stack.
CL6Root* CL6Root::Top() {
  CL6Root* layout = this;
  while (layout && !layout->IsTop()) layout = layout->Holder();
  return layout;
}

bool CL6Root::IsEditable() {
  CL6Root* top = Top();
  return top && top->m_designMode;
}

CL6Cell* CL6Root::GetCell(LONG row, LONG column) const {
  const auto it = m_cells.find(L6CellKey(row, column));
  return it == m_cells.end() ? nullptr : it->second.get();
}

CDataUnknown* CL6Root::RowSeparator(LONG index) const {
  return index >= 0 && index < static_cast<LONG>(m_rowSeparators.size()) ? m_rowSeparators[index].get() : nullptr;
}

CDataUnknown* CL6Root::ColumnSeparator(LONG index) const {
  return index >= 0 && index < static_cast<LONG>(m_columnSeparators.size()) ? m_columnSeparators[index].get() : nullptr;
}

bool CL6Root::FindRelated(LONG, LONG key, XDataUnknown** out) {
  const auto it = m_cells.find(key);
  if (it == m_cells.end()) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(it->second.get()), out);
}

void CL6Root::clearGrid() {
  m_rowSeparators.clear();
  m_columnSeparators.clear();
  auto cells = std::move(m_cells);
  m_cells.clear();
  const bool editing = InDesignMode();
  for (auto& [key, cell] : cells) {
    if (!editing) cell->LetGoOfNested();
    cell->Detach();
    cell->Orphan();
  }
  m_counts = {};
  m_merges.clear();
}

// --- Equality and copies ---

bool CL6Root::IsEqual(const CL6Root& other) const {
  for (size_t i = 0; i < m_margins.size(); ++i)
    if (!(std::fabs(m_margins[i] - other.m_margins[i]) <= kMarginTolerance)) return false;
  if (m_counts != other.m_counts || m_widthMode != other.m_widthMode || m_widths != other.m_widths ||
      IsTop() != other.IsTop() || !sameRecords(m_rowSeparators, other.m_rowSeparators) ||
      !sameRecords(m_columnSeparators, other.m_columnSeparators))
    return false;
  for (const auto& [key, cell] : m_cells) {
    const auto it = other.m_cells.find(key);
    if (it == other.m_cells.end() || !cell->IsEqual(*it->second)) return false;
  }
  return true;
}

bool CL6Root::CopyFrom(const CL6Root& other) {
  if (&other == this) return true;
  clearGrid();
  m_margins = other.m_margins;
  m_counts = other.m_counts;
  m_widthMode = other.m_widthMode;
  m_widths = other.m_widths;
  m_rowSeparators = other.m_rowSeparators;
  m_columnSeparators = other.m_columnSeparators;
  for (const auto& [key, cell] : other.m_cells) {
    XPtr<CL6Cell> mine(new CL6Cell(this, key));
    if (mine && mine->Attach()) mine->CopyFrom(*cell);
  }
  m_merges = other.m_merges;
  return true;
}

// --- Value exchange with a position's kind-51 property ---

bool CL6Root::GetValue(XVariant& value) {
  auto* pos = XCast<CL6PosStyle>(PropertyOf(value));
  const LONG asked = pos ? pos->members & (CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2) : 0;
  if (asked != CL6PosStyle::M_LAYOUT && asked != CL6PosStyle::M_LAYOUT2) return false;
  XPtr<XObj> self(static_cast<XObj*>(static_cast<XDataUnknown*>(this)));
  (asked == CL6PosStyle::M_LAYOUT ? pos->layout : pos->layout2) = self;
  return true;
}

void CL6Root::SetValue(const XVariant& value) {
  auto* other = XCast<CL6Root>(singleLayout(PropertyOf(value)));
  if (!other) return Refuse();
  CopyFrom(*other);
}

// The project's default layout (id -1) is a pattern that layouts copy: an id of -1 names no
// record, so it is never handed out as a box's or design's own record.
bool CL6Root::MatchesProp(XProperty* property) {
  auto* other = XCast<CL6Root>(singleLayout(property));
  if (m_key == kDefaultLayoutKey) return false;
  return other && (other == this || IsEqual(*other));
}

bool CL6Root::ReadProp(XProperty* property, LONG) {
  auto* style = XCast<CL6BoxLayoutStyle>(property);
  if (!style) return property && readItemDefaults(property);
  const LONG asked = style->members ? style->members : style->GetAllMembers();
  style->margins = {m_margins[0], m_margins[1], m_margins[2], m_margins[3]};
  style->l6Param1 = m_counts[kAboveRows];
  style->l6Param2 = m_counts[kBelowRows];
  style->rowCount = m_counts[kGridRows];
  style->columnCount = m_counts[kGridColumns];
  style->columnMode = m_widthMode;
  style->columnWidths.SetArray(static_cast<DWORD>(m_widths.size()), m_widths.data());
  style->members = asked;
  return true;
}

// --- Design mode and templates ---

void CL6Root::SetDesignMode(bool on) {
  if (!IsTop() || on == m_designMode) return;
  if (!on) clearTemplates();
  m_designMode = on;
}

void CL6Root::clearTemplates() {
  auto templates = std::move(m_templates);
  m_templates.clear();
  m_templatesMade = false;
  for (auto& [key, item] : templates) {
    item->Detach();
    L6Orphan(item.get());
  }
}

// Made when first asked for: a layout under construction cannot yet own children safely.
void CL6Root::makeTemplates() {
  m_templatesMade = true;
  XPtr<XIterator> defs;
  if (XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr) project->EnumFieldDefs(&defs);
  XPtr<XObj> element;
  while (defs && defs->GetNext(&element)) {
    XPtr<XChFieldDef> def(element.get());
    if (!def || GetTemplate(def->GetId())) continue;
    XPtr<CL6Item> item(new CL6Item(this, def->GetId(), def.get()));
    if (item) item->Attach();
  }
  for (LONG key : {kL6TextTemplate, kL6PictureTemplate}) {
    if (m_templates.count(key)) continue;
    XPtr<CL6Item> item(new CL6Item(this, key));
    if (item) item->Attach();
  }
  if (GetTemplate(kL6SubBoxTemplate)) return;
  XPtr<CL6Root> subBox(new CL6Root(this, kL6SubBoxTemplate));
  if (subBox) subBox->Attach();
}

CDataUnknown* CL6Root::GetTemplate(LONG key) {
  CL6Root* top = Top();
  if (top != this) return top ? top->GetTemplate(key) : nullptr;
  if (m_designMode && !m_templatesMade) makeTemplates();
  if (const auto it = m_templates.find(key); it != m_templates.end()) return it->second.get();
  if (key == kL6TextTemplate || key == kL6PictureTemplate) return nullptr;
  XPtr<XChFieldDef> field;
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (key != kL6SubBoxTemplate && !(project && project->GetFieldDef(key, &field))) return nullptr;
  return placed(key);
}

// The placed sub-box or field item, here or one level down in the sub-box.
CDataUnknown* CL6Root::placed(LONG key) {
  std::vector<CL6Root*> nested;
  for (const auto& [cellKey, cell] : m_cells)
    for (LONG i = 0; i < cell->ItemCount(); ++i) {
      CDataUnknown* item = cell->GetItem(i);
      if (auto* layout = XCast<CL6Root>(item)) {
        if (key == kL6SubBoxTemplate) return layout;
        nested.push_back(layout);
      } else if (key != kL6SubBoxTemplate && L6ItemType(item) == kL6FieldItem && L6TemplateKey(item) == key) {
        return item;
      }
    }
  for (CL6Root* layout : nested)
    for (const auto& [cellKey, cell] : layout->m_cells)
      for (LONG i = 0; i < cell->ItemCount(); ++i)
        if (L6ItemType(cell->GetItem(i)) == kL6FieldItem && L6TemplateKey(cell->GetItem(i)) == key) return cell->GetItem(i);
  return nullptr;
}

void CL6Root::TakeTemplate(CDataUnknown* item) {
  const auto it = m_templates.find(item->GetKey());
  if (it != m_templates.end() && it->second.get() == item) m_templates.erase(it);
}

void CL6Root::KeepTemplate(CDataUnknown* item) { m_templates[item->GetKey()] = XPtr<CDataUnknown>(item); }

// --- Life cycle ---

bool CL6Root::Attach() {
  if (IsTop()) SetDesignMode(false);
  return CDataCached::Attach();
}

void CL6Root::DropKey() {
  if (!IsTop()) clearGrid();
  CDataCached::DropKey();
  if (IsTop()) SetDesignMode(true);
}

// A second child under a key already held is refused: the live one stays as it is.
bool CL6Root::AcceptChild(CDataUnknown* child) {
  if (auto* cell = XCast<CL6Cell>(child)) {
    const auto [at, added] = m_cells.emplace(cell->GetKey(), XPtr<CL6Cell>(cell));
    return added || at->second.get() == cell;
  }
  if (!XCast<CL6Item>(child) && !XCast<CL6Root>(child)) return false;
  const auto [at, added] = m_templates.emplace(child->GetKey(), XPtr<CDataUnknown>(child));
  return added || at->second.get() == child;
}

void CL6Root::ChildRemoved(CDataUnknown* child) {
  if (const auto it = m_cells.find(child->GetKey()); it != m_cells.end() && it->second.get() == child) return void(m_cells.erase(it));
  if (const auto it = m_templates.find(child->GetKey()); it != m_templates.end() && it->second.get() == child) m_templates.erase(it);
}

// Out of design mode first, so that a sub-box still held elsewhere leaves whole.
void CL6Root::OnLastRelease() {
  clearTemplates();
  m_designMode = false;
  clearGrid();
  CDataCached::OnLastRelease();
}

// --- Stored form ---

void CL6Root::Enumerate(XAction* visitor) {
  if (!visitor) return;
  for (auto it = m_rowSeparators.rbegin(); it != m_rowSeparators.rend(); ++it)
    if (*it) visitor->VisitRef(static_cast<XDataUnknown*>(it->get()));
  for (auto it = m_columnSeparators.rbegin(); it != m_columnSeparators.rend(); ++it)
    if (*it) visitor->VisitRef(static_cast<XDataUnknown*>(it->get()));
  WriteValues(visitor);
  visitor->VisitValue(-1, nullptr, 0);
  for (const auto& [key, cell] : m_cells) visitor->VisitChild(static_cast<XDataUnknown*>(cell.get()));
}

void CL6Root::WriteValues(XAction* writer) {
  writer->VisitValue(kMarginsId, m_margins.data(), static_cast<LONG>(m_margins.size()));
  writer->VisitValue(kCountsId, m_counts.data(), static_cast<LONG>(m_counts.size()));
  if (m_counts[kGridRows] > 1) writeIds(writer, kRowLinesId, m_rowSeparators);
  if (m_counts[kGridColumns] > 1) writeIds(writer, kColumnLinesId, m_columnSeparators);
  if (!m_merges.empty()) writer->VisitValue(kMergesId, m_merges.front().data(), static_cast<LONG>(4 * m_merges.size()));
  writer->VisitValue(kModeId, &m_widthMode, 0);
  static const double kNone = 0.0;
  writer->VisitValue(kWidthsId, m_widths.empty() ? &kNone : m_widths.data(), static_cast<LONG>(m_widths.size()));
}

void CL6Root::readCounts(const LONG* counts, LONG count) {
  if (count != 4) return;
  for (LONG i = 0; i < counts[0] && InsertRow(m_counts[kAboveRows], -4); ++i) {}
  for (LONG i = 0; i < counts[1] && InsertRow(m_counts[kBelowRows], -2); ++i) {}
  for (LONG i = 0; i < counts[2] && InsertRow(m_counts[kGridRows], 0); ++i) {}
  for (LONG i = 0; i < counts[3] && InsertColumn(m_counts[kGridColumns]); ++i) {}
}

void CL6Root::readSeparators(std::vector<XPtr<CDataUnknown>>& separators, const LONG* ids, LONG count) {
  if (XCast<CL6Cell>(m_pOwner)) return;  // a placed sub-box keeps its lines
  auto* project = m_pFactory ? XCast<CDataUnknown>(m_pFactory->GetProjectObject()) : nullptr;
  const LONG used = std::min(count, static_cast<LONG>(separators.size()));
  for (LONG i = 0; i < used; ++i) {
    XPtr<XDataUnknown> line;
    if (project) project->GetSubObject(kLineFmtClass, ids[i], &line);
    separators[i] = XPtr<CDataUnknown>(XCast<CDataUnknown>(line.get()));
  }
}

void CL6Root::ReadValue(LONG valueId, const void* data, LONG length) {
  if (!data || length < 0) return;
  const auto* longs = static_cast<const LONG*>(data);
  const auto* doubles = static_cast<const double*>(data);
  switch (valueId) {
    case kMarginsId:
      if (length == 4) std::copy(doubles, doubles + 4, m_margins.begin());
      break;
    case kCountsId: readCounts(longs, length); break;
    case kRowLinesId: readSeparators(m_rowSeparators, longs, length); break;
    case kColumnLinesId: readSeparators(m_columnSeparators, longs, length); break;
    case kMergesId:
      if (length % 4 || length / 4 > kMaxGridCells) break;
      for (const Range& range : std::exchange(m_merges, {})) resetRange(range);
      for (LONG i = 0; i < length; i += 4) {
        const Range range{longs[i], longs[i + 1], longs[i + 2], longs[i + 3]};
        if (readRange(range)) m_merges.push_back(range), applyRange(range);
      }
      break;
    case kModeId: m_widthMode = *longs; break;
    case kWidthsId:
      if (length <= kMaxGridCells) m_widths.assign(doubles, doubles + length);
      break;
    default: break;
  }
}

}  // namespace vlx

#include "charts/boxlayout/CL6Cell.h"

#include <algorithm>

#include "VLZtxx/records/CL6CellStyle.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/boxlayout/L6Styles.h"
#include "orgdata/TCreator.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

enum : LONG { kColumnSpanId = 36, kRowSpanId = 52, kItemsId = 21 };

CL6Item* asItem(CDataUnknown* object) { return XCast<CL6Item>(object); }
CL6Root* asLayout(CDataUnknown* object) { return XCast<CL6Root>(object); }

void setKeyOf(CDataUnknown* object, LONG key) {
  if (CL6Item* item = asItem(object)) item->SetKey(key);
  else if (CL6Root* layout = asLayout(object)) layout->SetKey(key);
}

void setOwnerOf(CDataUnknown* object, CDataUnknown* owner) {
  if (CL6Item* item = asItem(object)) item->SetOwner(owner);
  else if (CL6Root* layout = asLayout(object)) layout->SetOwner(owner);
}

bool equalItems(CDataUnknown* a, CDataUnknown* b) {
  if (CL6Item* item = asItem(a)) return asItem(b) && item->IsEqual(*asItem(b));
  CL6Root* layout = asLayout(a);
  return layout && asLayout(b) && layout->IsEqual(*asLayout(b));
}

bool copyItem(CDataUnknown* into, CDataUnknown* from) {
  if (CL6Item* item = asItem(into)) return asItem(from) && item->CopyFrom(*asItem(from));
  CL6Root* layout = asLayout(into);
  return layout && asLayout(from) && layout->CopyFrom(*asLayout(from));
}

}  // namespace

void L6Orphan(CDataUnknown* item) { setOwnerOf(item, nullptr); }

LONG L6ItemType(CDataUnknown* item) {
  if (CL6Item* leaf = asItem(item)) return leaf->ItemType();
  return asLayout(item) ? kL6Nested : -9;
}

LONG L6TemplateKey(CDataUnknown* item) {
  CL6Item* leaf = asItem(item);
  if (leaf && leaf->ItemType() == kL6FieldItem) return leaf->GetFieldDef(nullptr);
  return L6ItemType(item);
}

CL6Cell::CL6Cell(CDataUnknown* owner, LONG key) : CDataUnknown(owner, key) {
  XPtr<CL6Item> placeholder(new CL6Item(this, kL6TextTemplate));
  if (placeholder) placeholder->Attach();
}

CL6Root* CL6Cell::Layout() const { return asLayout(m_pOwner); }

bool CL6Cell::IsEditable() {
  CL6Root* layout = Layout();
  return m_columnSpan != 0 && m_rowSpan != 0 && layout && layout->IsEditable();
}

bool CL6Cell::FindRelated(LONG, LONG index, XDataUnknown** out) {
  if (index < 0 || index >= ItemCount()) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(m_items[index].get()), out);
}

void CL6Cell::SetSpans(LONG columns, LONG rows) {
  if (!columns || !rows) clearItems();
  m_columnSpan = columns;
  m_rowSpan = rows;
}

bool CL6Cell::Attach() {
  if (!CDataUnknown::Attach()) return false;
  SetSpans(1, 1);
  return true;
}

void CL6Cell::DropKey() {
  SetSpans(0, 0);
  CDataUnknown::DropKey();
}

void CL6Cell::OnLastRelease() {
  clearItems();
  if (XPtr<CDataUnknown> placeholder = std::exchange(m_placeholder, XPtr<CDataUnknown>())) placeholder->Detach();
  CDataUnknown::OnLastRelease();
}

// While the layout is edited, fields and the sub-box go back to its templates, so that none is
// lost with a merged or deleted cell. Other items leave with no owner: one may still be held
// elsewhere after its cell is gone.
void CL6Cell::clearItems() {
  auto items = std::move(m_items);
  m_items.clear();
  CL6Root* top = Layout() ? Layout()->Top() : nullptr;
  const bool editing = top && top->InDesignMode();
  for (auto& item : items) {
    if (editing && L6ItemType(item.get()) != kL6TextItem) {
      sendBack(item.get(), top);
      continue;
    }
    item->Detach();
    L6Orphan(item.get());
  }
}

void CL6Cell::sendBack(CDataUnknown* item, CL6Root* top) {
  setKeyOf(item, L6TemplateKey(item));
  setOwnerOf(item, top);
  top->KeepTemplate(item);
}

void CL6Cell::LetGoOfNested() {
  std::vector<XPtr<CDataUnknown>> kept;
  for (auto& item : m_items)
    if (asLayout(item.get())) L6Orphan(item.get());
    else kept.push_back(item);
  m_items = std::move(kept);
  renumber();
}

bool CL6Cell::AcceptChild(CDataUnknown* child) {
  if (!asItem(child) && !asLayout(child)) return false;
  if (!m_placeholder && asItem(child)) m_placeholder = XPtr<CDataUnknown>(child);
  else m_items.emplace_back(child);
  return true;
}

void CL6Cell::ChildRemoved(CDataUnknown* child) {
  if (m_placeholder.get() == child) return void(m_placeholder = XPtr<CDataUnknown>());
  const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& held) { return held.get() == child; });
  if (it == m_items.end()) return;
  m_items.erase(it);
  renumber();
}

void CL6Cell::renumber() {
  for (size_t i = 0; i < m_items.size(); ++i) setKeyOf(m_items[i].get(), static_cast<LONG>(i));
}

CDataUnknown* CL6Cell::GetItem(LONG index) {
  if (index >= 0 && index < ItemCount()) return m_items[index].get();
  return index == 0 && m_items.empty() && IsEditable() ? m_placeholder.get() : nullptr;
}

// Whether the layout holds this cell, itself or through the layouts between them.
bool CL6Cell::within(const CL6Root* layout) const {
  for (CL6Root* around = Layout(); around; around = around->Holder())
    if (around == layout) return true;
  return false;
}

// The object that goes into the list: the item itself, or a copy of a text or picture template.
// A layout never goes into a cell of its own: its layouts would hold each other for ever.
CDataUnknown* CL6Cell::place(CDataUnknown* item) {
  if (item->GetOwner() == this) return item;
  if (const CL6Root* layout = asLayout(item); layout && within(layout)) return nullptr;
  CL6Cell* from = XCast<CL6Cell>(item->GetOwner());
  CL6Root* templates = from ? nullptr : asLayout(item->GetOwner());
  const LONG type = L6ItemType(item);
  if (!from && type == kL6TextItem) {
    XPtr<CL6Item> copy(new CL6Item(this, 0));
    if (!copy || !copy->Attach()) return nullptr;  // appended; the insertion drops that entry
    copy->CopyFrom(*asItem(item));
    return copy.get();
  }
  if (!from && (!templates || (type != kL6FieldItem && type != kL6Nested))) return nullptr;
  XPtr<CDataUnknown> keep(item);
  if (from) from->takeOut(item);
  else templates->TakeTemplate(item);
  setOwnerOf(item, this);
  m_items.push_back(keep);
  return item;
}

void CL6Cell::takeOut(CDataUnknown* item) {
  const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& held) { return held.get() == item; });
  if (it == m_items.end()) return;
  m_items.erase(it);
  renumber();
}

bool CL6Cell::InsertItem(LONG index, CDataUnknown* item, CDataUnknown** inserted) {
  if (!item || index < 0 || index > ItemCount() || !IsEditable()) return false;
  CDataUnknown* placed = place(item);
  if (!placed) return false;
  m_items.insert(m_items.begin() + index, XPtr<CDataUnknown>(placed));
  for (LONG i = ItemCount() - 1; i >= 0; --i)
    if (i != index && m_items[i].get() == placed) {
      m_items.erase(m_items.begin() + i);
      break;
    }
  renumber();
  if (inserted) *inserted = placed;
  return true;
}

bool CL6Cell::RemoveItem(LONG index) {
  if (index < 0 || index >= ItemCount() || !IsEditable()) return false;
  XPtr<CDataUnknown> item = m_items[index];
  m_items.erase(m_items.begin() + index);
  renumber();
  const LONG type = L6ItemType(item.get());
  CL6Root* top = Layout() ? Layout()->Top() : nullptr;
  if (type == kL6TextItem || !top) {
    item->Detach();
    return true;
  }
  sendBack(item.get(), top);
  return true;
}

// --- The element interfaces ---

bool CL6Cell::IsEqual(vlxl6::ILSInfo* other) {
  auto* cell = XCast<CL6Cell>(other);
  return cell && IsEqual(*cell);
}

bool CL6Cell::CopyFrom(vlxl6::ILSInfo* other) {
  auto* cell = XCast<CL6Cell>(other);
  return cell && CopyFrom(*cell);
}

vlxl6::ILSInfo* CL6Cell::GetParent() { return Layout(); }

void CL6Cell::GetSpan(LONG* columns, LONG* rows) {
  if (columns) *columns = m_columnSpan;
  if (rows) *rows = m_rowSpan;
}

nsLayoutBox::ITerm* CL6Cell::GetTerm(LONG index) {
  CDataUnknown* item = GetItem(index);
  return item ? item->QueryLayoutItem() : nullptr;
}

bool CL6Cell::GetItem(LONG index, vlxl6::ILSItem** item) {
  CDataUnknown* found = GetItem(index);
  return XObjCopyRef(found ? found->QueryLayoutItem() : nullptr, item);
}

bool CL6Cell::InsertItem(LONG index, vlxl6::ILSItem* item, vlxl6::ILSItem** inserted) {
  CDataUnknown* placed = nullptr;
  if (!InsertItem(index, XCast<CDataUnknown>(item), &placed)) return XNoInterface(inserted);
  return XObjCopyRef(placed ? placed->QueryLayoutItem() : nullptr, inserted);
}

void CL6Cell::GetPosition(LONG* row, LONG* columnCode) {
  if (row) *row = Row();
  if (columnCode) *columnCode = Column();
}

bool CL6Cell::IsEqual(const CL6Cell& other) const {
  if (m_columnSpan != other.m_columnSpan || m_rowSpan != other.m_rowSpan || m_items.size() != other.m_items.size())
    return false;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!equalItems(m_items[i].get(), other.m_items[i].get())) return false;
  return true;
}

bool CL6Cell::CopyFrom(const CL6Cell& other) {
  if (!IsEditable()) return false;
  for (LONG i = ItemCount() - 1; i >= 0; --i) RemoveItem(i);
  SetSpans(other.m_columnSpan, other.m_rowSpan);
  CL6Root* top = Layout() ? Layout()->Top() : nullptr;
  for (auto it = other.m_items.rbegin(); top && it != other.m_items.rend(); ++it) {
    CDataUnknown* from = top->GetTemplate(L6TemplateKey(it->get()));
    CDataUnknown* inserted = nullptr;
    if (from && InsertItem(0, from, &inserted)) copyItem(inserted, it->get());
  }
  return true;
}

void CL6Cell::Enumerate(XAction* visitor) {
  if (!visitor) return;
  visitor->VisitValue(kColumnSpanId, &m_columnSpan, 0);
  visitor->VisitValue(kRowSpanId, &m_rowSpan, 0);
  if (!m_items.empty()) {
    std::vector<LONG> keys;
    for (const auto& item : m_items) keys.push_back(L6TemplateKey(item.get()));
    visitor->VisitValue(kItemsId, keys.data(), ItemCount());
  }
  visitor->VisitValue(-1, nullptr, 0);
  for (const auto& item : m_items) visitor->VisitChild(static_cast<XDataUnknown*>(item.get()));
}

LONG CL6Cell::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!data) return 0;
  const LONG value = *static_cast<const LONG*>(data);
  CL6Root* layout = Layout();
  // A stored span that reaches out of the grid is not taken.
  if (valueId == kColumnSpanId && layout && layout->SpansFit(*this, value, 0)) m_columnSpan = value;
  else if (valueId == kRowSpanId && layout && layout->SpansFit(*this, 0, value)) m_rowSpan = value;
  else if (valueId == kItemsId) readItems(static_cast<const LONG*>(data), length);
  return 0;
}

bool CL6Cell::ReadProp(XProperty* property, LONG) {
  auto* style = XCast<CL6CellStyle>(property);
  if (!style) return CDataUnknown::ReadProp(property, 0);
  style->members = style->members ? style->members : style->GetAllMembers();
  style->cellParam1 = ItemCount();
  style->cellParam2 = m_columnSpan;
  style->cellParam3 = m_rowSpan;
  return true;
}

bool CL6Cell::GetStyle(CStyle* record) { return GetL6Style<CL6CellStyle, XP_L6_CELL>(*this, record); }
bool CL6Cell::SetStyle(CStyle* record) { return IsEditable() && SetL6Style<CL6CellStyle>(*this, XP_L6_CELL, record); }

// Both spans at once merge the range this cell starts; the item count is not set.
void CL6Cell::WriteProp(XProperty* property) {
  auto* style = XCast<CL6CellStyle>(property);
  constexpr LONG kSpans = CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3;
  if (!style || (style->members & kSpans) != kSpans || !IsEditable() || !Layout()) return;
  Layout()->SetCellSpans(this, style->cellParam2, style->cellParam3);
}

// Each entry names the template its item comes from; an entry without one is left out.
void CL6Cell::readItems(const LONG* keys, LONG count) {
  CL6Root* top = Layout() ? Layout()->Top() : nullptr;
  for (LONG i = 0; top && i < count; ++i)
    if (CDataUnknown* from = top->GetTemplate(keys[i])) InsertItem(std::min(i, ItemCount()), from, nullptr);
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CL6Cell, vlx::kLayoutCellClass> g_l6CellCreator;
}

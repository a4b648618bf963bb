#include <algorithm>

#include "charts/boxlayout5/LSItems.h"
#include "charts/boxlayout5/LSParts.h"
#include "orgdata/TCreator.h"

namespace vlx {

namespace {

enum : LONG { kFixedId = 16 };

bool equalParts(CDataUnknown* a, CDataUnknown* b) {
  auto* info = dynamic_cast<vlxls::ILSInfo*>(a);
  return info && info->IsEqual(dynamic_cast<vlxls::ILSInfo*>(b));
}

bool copyPart(CDataUnknown* into, CDataUnknown* from) {
  auto* info = dynamic_cast<vlxls::ILSInfo*>(into);
  return info && info->CopyFrom(dynamic_cast<vlxls::ILSInfo*>(from));
}

template <class T>
CDataUnknown* attachNew(CDataUnknown* owner, LONG key) {
  XPtr<T> made(new T(owner, key));
  return made && made->Attach() ? made.get() : nullptr;
}

void setKey(CDataUnknown* part, LONG key) {
  if (auto* held = dynamic_cast<CLSPart*>(part)) held->Rekey(key);
}

}  // namespace

// Items rows

CItemsRow::CItemsRow(CDataUnknown* owner, LONG key) : CLSPart(owner, key) { attachNew<CItemField>(this, kLSPlaceholderKey); }

int CItemsRow::IndexOf(const CDataUnknown* item) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].get() == item) return static_cast<int>(i);
  return -1;
}

void CItemsRow::rekeyFrom(size_t index) {
  for (size_t i = index; i < m_items.size(); ++i) setKey(m_items[i].get(), static_cast<LONG>(i));
}

bool CItemsRow::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  if (key < 0 || key >= Count() || m_items[key]->GetClassId() != classId) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(m_items[key].get()), out);
}

void CItemsRow::SetFixedWidths(bool on) {
  if (on == m_fixed) return;
  m_widths.clear();
  m_fixed = on;
  if (on) m_widths.assign(m_items.size(), 1);
}

void CItemsRow::SetWidth(int index, LONG width) {
  if (m_fixed && index >= 0 && index < static_cast<int>(m_widths.size())) m_widths[index] = width;
}

LONG CItemsRow::SetValueById(LONG valueId, const void* data, LONG) {
  BYTE on = 0;
  if (valueId == kFixedId && ReadStored(data, on)) SetFixedWidths(on != 0);
  return 0;
}

bool CItemsRow::AcceptChild(CDataUnknown* child) {
  if (!dynamic_cast<CLSItem*>(child)) return false;
  const LONG key = child->GetKey();
  if (key == kLSPlaceholderKey) return dynamic_cast<CItemField*>(child) && (m_placeholder = XPtr<CDataUnknown>(child), true);
  if (key < 0 || key > Count()) return false;
  LONG width = 1;
  if (!m_widths.empty()) {
    double sum = 0;
    for (LONG w : m_widths) sum += w;
    width = std::max<LONG>(1, static_cast<LONG>(sum / m_widths.size() + 0.5));
  }
  m_items.insert(m_items.begin() + key, XPtr<CDataUnknown>(child));
  if (m_fixed) m_widths.insert(m_widths.begin() + key, width);
  rekeyFrom(key);
  return true;
}

void CItemsRow::ChildRemoved(CDataUnknown* child) {
  if (m_placeholder.get() == child) return void(m_placeholder = XPtr<CDataUnknown>());
  const int index = IndexOf(child);
  if (index < 0) return;
  if (m_fixed && index < static_cast<int>(m_widths.size())) m_widths.erase(m_widths.begin() + index);
  XPtr<CDataUnknown> keep = m_items[index];
  m_items.erase(m_items.begin() + index);
  rekeyFrom(index);
}

void CItemsRow::Enumerate(XAction* visitor) {
  const BYTE fixed = m_fixed ? 1 : 0;
  visitor->VisitValue(kFixedId, &fixed, 0);
  visitor->VisitValue(-1, nullptr, 0);
  for (auto& item : m_items) visitor->VisitChild(static_cast<XDataUnknown*>(item.get()));
}

void CItemsRow::OnLastRelease() {
  m_fixed = false;
  m_widths.clear();
  while (!m_items.empty()) XPtr<CDataUnknown>(m_items.back())->Detach();
  if (XPtr<CDataUnknown> placeholder = m_placeholder) placeholder->Detach();
  CLSPart::OnLastRelease();
}

bool CItemsRow::IsEqual(vlxls::ILSInfo* other) {
  auto* row = dynamic_cast<CItemsRow*>(other);
  if (!row || row->Count() != Count() || row->m_fixed != m_fixed || (m_fixed && row->m_widths != m_widths)) return false;
  for (int i = Count() - 1; i >= 0; --i)
    if (!equalParts(Item(i), row->Item(i))) return false;
  return true;
}

bool CItemsRow::CopyFrom(vlxls::ILSInfo* other) {
  auto* row = dynamic_cast<CItemsRow*>(other);
  if (!row) return false;
  SetFixedWidths(false);
  while (!m_items.empty()) XPtr<CDataUnknown>(m_items.back())->Detach();
  for (int i = 0; i < row->Count(); ++i) {
    XPtr<vlxls::ILSItem> made;
    auto* from = dynamic_cast<vlxls::ILSItem*>(row->Item(i));
    if (from && InsertItem(Count(), from->GetItemKind(), &made)) copyPart(dynamic_cast<CDataUnknown*>(made.get()), row->Item(i));
  }
  m_fixed = row->m_fixed;
  m_widths = row->m_widths;
  return true;
}

int CItemsRow::GetItemWidth(int index) {
  if (!m_fixed || index < 0 || index >= static_cast<int>(m_widths.size())) return 1;
  return m_widths[index];
}

int CItemsRow::GetItemCount() { return m_items.empty() && Editable() ? 1 : Count(); }

bool CItemsRow::GetItem(int index, vlxls::ILSItem** item) {
  if (m_items.empty() && Editable()) return index == 0 ? HandOut(m_placeholder.get(), item) : XNoInterface(item);
  if (index < 0 || index >= Count()) return XNoInterface(item);
  return HandOut(m_items[index].get(), item);
}

bool CItemsRow::InsertItem(int pos, int kind, vlxls::ILSItem** item) {
  if (m_key == kLSPlaceholderKey) {
    auto* cell = dynamic_cast<CRowsCell*>(m_pOwner);
    XPtr<vlxls::ILSRow> row;
    auto* real = cell && cell->InsertRow(0, 1, &row) ? dynamic_cast<CItemsRow*>(row.get()) : nullptr;
    return real ? real->InsertItem(pos, kind, item) : XNoInterface(item);
  }
  pos = std::clamp(pos, 0, Count());
  CDataUnknown* made = kind == 0 ? attachNew<CItemField>(this, pos) : kind == 1 ? attachNew<CItemLabel>(this, pos) : nullptr;
  return made ? HandOut(made, item) : XNoInterface(item);
}

int CItemsRow::RemoveItem(int index) {
  if (index >= 0 && index < Count()) XPtr<CDataUnknown>(m_items[index])->Detach();
  return Count();
}

// Cells

CRowsCell::CRowsCell(CDataUnknown* owner, LONG key) : CLSPart(owner, key) { attachNew<CItemsRow>(this, kLSPlaceholderKey); }

void CRowsCell::rekeyFrom(size_t index) {
  for (size_t i = index; i < m_rows.size(); ++i) setKey(m_rows[i].get(), static_cast<LONG>(i));
}

bool CRowsCell::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  if (key < 0 || key >= Count() || m_rows[key]->GetClassId() != classId) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(m_rows[key].get()), out);
}

bool CRowsCell::AcceptChild(CDataUnknown* child) {
  const bool items = dynamic_cast<CItemsRow*>(child) != nullptr;
  if (!items && !dynamic_cast<CSeparator*>(child)) return false;
  const LONG key = child->GetKey();
  if (key == kLSPlaceholderKey) return items && (m_placeholder = XPtr<CDataUnknown>(child), true);
  if (key < 0 || key > Count()) return false;
  m_rows.insert(m_rows.begin() + key, XPtr<CDataUnknown>(child));
  rekeyFrom(key);
  return true;
}

void CRowsCell::ChildRemoved(CDataUnknown* child) {
  if (m_placeholder.get() == child) return void(m_placeholder = XPtr<CDataUnknown>());
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& row) { return row.get() == child; });
  if (it == m_rows.end()) return;
  const size_t index = it - m_rows.begin();
  XPtr<CDataUnknown> keep = *it;
  m_rows.erase(it);
  rekeyFrom(index);
}

void CRowsCell::Enumerate(XAction* visitor) {
  visitor->VisitValue(-1, nullptr, 0);
  for (auto& row : m_rows) visitor->VisitChild(static_cast<XDataUnknown*>(row.get()));
}

void CRowsCell::OnLastRelease() {
  while (!m_rows.empty()) XPtr<CDataUnknown>(m_rows.back())->Detach();
  if (XPtr<CDataUnknown> placeholder = m_placeholder) placeholder->Detach();
  CLSPart::OnLastRelease();
}

bool CRowsCell::IsEqual(vlxls::ILSInfo* other) {
  auto* cell = dynamic_cast<CRowsCell*>(other);
  if (!cell || cell->Count() != Count()) return false;
  for (int i = Count() - 1; i >= 0; --i)
    if (!equalParts(Row(i), cell->Row(i))) return false;
  return true;
}

bool CRowsCell::CopyFrom(vlxls::ILSInfo* other) {
  auto* cell = dynamic_cast<CRowsCell*>(other);
  if (!cell) return false;
  while (!m_rows.empty()) XPtr<CDataUnknown>(m_rows.back())->Detach();
  for (int i = 0; i < cell->Count(); ++i) {
    XPtr<vlxls::ILSRow> made;
    auto* from = dynamic_cast<vlxls::ILSRow*>(cell->Row(i));
    if (from && InsertRow(Count(), from->GetRowKind(), &made)) copyPart(dynamic_cast<CDataUnknown*>(made.get()), cell->Row(i));
  }
  return true;
}

int CRowsCell::GetRowCount() { return m_rows.empty() && Editable() ? 1 : Count(); }

bool CRowsCell::GetRow(int index, vlxls::ILSRow** row) {
  if (m_rows.empty() && Editable()) return index == 0 ? HandOut(m_placeholder.get(), row) : XNoInterface(row);
  if (index < 0 || index >= Count()) return XNoInterface(row);
  return HandOut(m_rows[index].get(), row);
}

bool CRowsCell::InsertRow(int pos, int kind, vlxls::ILSRow** row) {
  pos = std::clamp(pos, 0, Count());
  CDataUnknown* made = kind == 1 ? attachNew<CItemsRow>(this, pos) : kind == 0 ? attachNew<CSeparator>(this, pos) : nullptr;
  return made ? HandOut(made, row) : XNoInterface(row);
}

int CRowsCell::RemoveRow(int index) {
  if (index >= 0 && index < Count()) XPtr<CDataUnknown>(m_rows[index])->Detach();
  return Count();
}

// From the bottom: a separator goes when nothing but separators lie below it up to the next items
// row, so separators neither end the cell nor follow each other.
void CRowsCell::Tidy() {
  bool drop = true;
  for (int i = Count() - 1; i >= 0; --i) {
    if (dynamic_cast<CItemsRow*>(Row(i))) drop = false;
    else if (drop) RemoveRow(i);
    else drop = true;
  }
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CItemsRow, vlx::kItemsRowClass> g_rowCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kItemsRowClass));
vlx::TCreator<vlx::CRowsCell, vlx::kRowsCellClass> g_cellCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kRowsCellClass));
vlx::TCreator<vlx::CSeparator, vlx::kSeparatorClass> g_separatorCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kSeparatorClass));
vlx::TCreator<vlx::CGridLine, vlx::kGridLineClass> g_lineCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kGridLineClass));
}  // namespace

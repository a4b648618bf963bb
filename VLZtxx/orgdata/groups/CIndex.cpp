#include "orgdata/groups/CIndex.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "orgdata/TCreator.h"
#include "orgdata/groups/FormatFill.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr UINT kDefaultName = 7037;
constexpr LONG kPersonKind = 1;
constexpr LONG kPictureType = 5;

}  // namespace

void CIndex::announce(DWORD code) {
  if (m_pFactory) m_pFactory->NotifyChanged(this, code);
}

std::vector<XPtr<CIndexItem>>::iterator CIndex::find(LONG id) {
  return std::find_if(m_items.begin(), m_items.end(), [id](const XPtr<CIndexItem>& item) { return item->GetKey() == id; });
}

std::vector<LONG> CIndex::ItemIds() const {
  std::vector<LONG> ids;
  for (const XPtr<CIndexItem>& item : m_items) ids.push_back(item->GetKey());
  return ids;
}

bool CIndex::GetIndexStyle(CIndexStyle& style) {
  XPtr<CPropT<CIndexStyle, XP_INDEX>> read;
  if (!CPropT<CIndexStyle, XP_INDEX>::Create(&read) || !ReadProp(read.get(), 0)) return false;
  style = *read;
  style.members = read->members;
  return true;
}

void CIndex::EnumItems(XIterator** items) { EnumRelated(kIndexItemClass, items); }

bool CIndex::AddItem(XChIndexItem** out, LONG fieldDefId, XChIndexItem* before) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(fieldDefId, &field) || !field) return XNoInterface(out);
  if (field->GetKind() != kPersonKind && m_key != kAnyKindId) return XNoInterface(out);
  CAutoUpdate update(project);
  XPtr<XDataUnknown> item;
  if (!FindRelated(kIndexItemClass, fieldDefId, &item))
    item = m_pFactory->Create(static_cast<XDataUnknown*>(this), kIndexItemClass, fieldDefId, nullptr);
  if (!item) return XNoInterface(out);
  XPlacePair place{item.get(), before ? dynamic_cast<XDataUnknown*>(static_cast<XObj*>(before)) : nullptr};
  SetValueById(kBeforeValue, &place, kIndexItemClass);
  return XObjCopyRef(dynamic_cast<XChIndexItem*>(static_cast<XObj*>(item.get())), out);
}

LONG CIndex::GetPropIds(const EXProperty** ids) { return XGetIndexPropIds(ids, 0); }

bool CIndex::ReadProp(XProperty* property, LONG) {
  auto* style = dynamic_cast<CIndexStyle*>(property);
  if (!style) return property && (property->SetMembers(0), false);
  ReadFill(m_oddFill.get(), style->oddFill);
  ReadFill(m_evenFill.get(), style->evenFill);
  style->showGrid = m_showGrid & 1;
  property->SetMembers(CIndexStyle::kAllMembers);
  return true;
}

void CIndex::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<CIndexStyle*>(property);
  if (!style) return;
  const LONG members = property->GetMembers();
  for (const auto& [bit, fill, valueId] : {std::tuple{CIndexStyle::M_ODD_FILL, &style->oddFill, kOddFillValue},
                                           std::tuple{CIndexStyle::M_EVEN_FILL, &style->evenFill, kEvenFillValue}}) {
    if (!(members & bit)) continue;
    ApplyFill(this, *fill, valueId);
  }
  if (members & CIndexStyle::M_SHOW_GRID) {
    const BYTE grid = static_cast<BYTE>(style->showGrid ? (m_showGrid | 1) : (m_showGrid & ~1));
    SetValueById(kGridValue, &grid, 0);
  }
}

bool CIndex::EnumRelated(LONG, XIterator** out) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<CIndexItem>& item : m_items) list->emplace_back(static_cast<XChIndexItem*>(item.get()));
  return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

bool CIndex::FindRelated(LONG, LONG key, XDataUnknown** out) {
  const auto at = find(key);
  if (at == m_items.end()) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(at->get()), out);
}

// Moves change only the order; a move that would leave the order as it is records nothing.
void CIndex::move(const void* data, LONG length, bool before) {
  if (!data || length != kIndexItemClass) return;
  const auto& place = *static_cast<const XPlacePair*>(data);
  auto* item = dynamic_cast<CIndexItem*>(place.object);
  auto* anchor = dynamic_cast<CIndexItem*>(place.anchor);
  const auto at = std::find(m_items.begin(), m_items.end(), item);
  if (!item || at == m_items.end() || item == anchor) return;
  if (anchor && std::find(m_items.begin(), m_items.end(), anchor) == m_items.end()) anchor = nullptr;
  const size_t index = static_cast<size_t>(at - m_items.begin());
  CIndexItem* predecessor = index > 0 ? m_items[index - 1].get() : nullptr;
  CIndexItem* successor = index + 1 < m_items.size() ? m_items[index + 1].get() : nullptr;
  if (before ? successor == anchor : predecessor == anchor) return;
  XPtr<CIndexItem> held(item);
  m_items.erase(at);
  auto to = anchor ? std::find(m_items.begin(), m_items.end(), anchor) : (before ? m_items.end() : m_items.begin());
  if (anchor && !before) ++to;
  m_items.insert(to, held);
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(
        static_cast<XDataUnknown*>(item), before ? kBeforeValue : kAfterValue, static_cast<XDataUnknown*>(anchor),
        static_cast<XDataUnknown*>(predecessor));
  announce(kChanged);
}

void CIndex::setFill(XPtr<XDataUnknown>& fill, LONG valueId, const void* data) {
  XPtr<XDataUnknown> next;
  auto* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
  if (data && project) project->GetSubObject(kBckFmtClass, StoredValue<LONG>(data), &next);
  if (next.get() == fill.get()) return;
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), valueId, fill.get(), next.get());
  fill = next;
  announce(kChanged);
}

LONG CIndex::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kBeforeValue: move(data, length, true); break;
    case kAfterValue: move(data, length, false); break;
    case kOddFillValue: if (m_pFactory) setFill(m_oddFill, valueId, data); break;
    case kEvenFillValue: if (m_pFactory) setFill(m_evenFill, valueId, data); break;
    case kGridValue: {
      const BYTE next = data ? StoredValue<BYTE>(data) : 0;
      if (next == m_showGrid) break;
      if (m_pFactory)
        m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kGridValue,
                                                                  static_cast<const void*>(&m_showGrid),
                                                                  static_cast<const void*>(&next), 0, 0);
      m_showGrid = next;
      announce(kChanged);
      break;
    }
    default:
      if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0) announce(static_cast<DWORD>(code));
      break;
  }
  return 0;
}

// The row fills of the default design are not kept by this library yet; a directory starts
// without fills and without grid.
bool CIndex::Attach() {
  DataUseGuard guard(this);
  if (!replaying() && m_pFactory && m_pFactory->IsSuspended()) TakeDefaultName(kDefaultName);
  return CDataTNamed::Attach();
}

void CIndex::DropKey() {
  if (!replaying()) {
    XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    if (m_pOwner) m_pOwner->SetValueById(kBeforeValue, &toEnd, kIndexClass);
    while (!m_items.empty()) {
      XPtr<CIndexItem> last = m_items.back();
      m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(last.get()));
      if (!m_items.empty() && m_items.back() == last.get()) m_items.pop_back();  // never loops on a refused removal
    }
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

bool CIndex::AcceptChild(CDataUnknown* child) {
  auto* item = dynamic_cast<CIndexItem*>(child);
  announce(kChanged);
  if (!item || find(item->GetKey()) != m_items.end()) return false;
  m_items.emplace_back(item);
  return true;
}

void CIndex::ChildRemoved(CDataUnknown* child) {
  announce(kChanged);
  const auto at = find(child->GetKey());
  if (at == m_items.end()) return;
  XPtr<CIndexItem> item = *at;
  m_items.erase(at);
  item->Detach();
}

void CIndex::deleteItem(LONG id) {
  const auto at = find(id);
  if (at == m_items.end() || !m_pFactory) return;
  XPtr<CIndexItem> item = *at;
  m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(item.get()));
}

void CIndex::OnWatchedDeleted(XDataUnknown* deleted) {
  if (deleted && deleted->GetClassId() == kFieldDefClass) deleteItem(deleted->GetKey());
}

void CIndex::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  XPtr<XChFieldDef> field(static_cast<XObj*>(fieldDef));
  const auto at = field ? find(fieldDef->GetKey()) : m_items.end();
  if (at == m_items.end()) return;
  if ((field->GetSchema() & 0xFF) == kPictureType) deleteItem(fieldDef->GetKey());
  else (*at)->OnFieldSchemaChanged(field.get(), oldWord);
}

void CIndex::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG) {
  XPtr<XChFieldDef> field(static_cast<XObj*>(fieldDef));
  if (!field || field->GetKind() == kPersonKind || m_key == kAnyKindId) return;
  deleteItem(fieldDef->GetKey());
}

void CIndex::EnumRefs(XAction* visitor) {
  for (XDataUnknown* fill : {m_evenFill.get(), m_oddFill.get()})
    if (fill) visitor->VisitRef(fill);
}

void CIndex::Recache(XRecache* recache) {
  for (XPtr<XDataUnknown>* fill : {std::addressof(m_evenFill), std::addressof(m_oddFill)}) RemapHeld(*fill, recache);
}

void CIndex::EnumValues(XAction* visitor) {
  const LONG even = m_evenFill ? m_evenFill->GetKey() : -1, odd = m_oddFill ? m_oddFill->GetKey() : -1;
  visitor->VisitValue(kEvenFillValue, &even, 0);
  visitor->VisitValue(kOddFillValue, &odd, 0);
  visitor->VisitValue(kGridValue, &m_showGrid, 0);
  CDataTNamed::EnumValues(visitor);
}

void CIndex::EnumChildren(XAction* visitor) {
  for (const XPtr<CIndexItem>& item : m_items) visitor->VisitChild(static_cast<XChIndexItem*>(item.get()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CIndex, vlx::kIndexClass> g_indexCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kIndexClass));

}  // namespace

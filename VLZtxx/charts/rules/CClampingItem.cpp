#include "charts/rules/CClampingItem.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "VLZtxx/properties/XPropIds.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignKindTable.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "charts/rules/CClamping.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/reports/ReportParts.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace vlx {

namespace {

constexpr LONG kGeneralList = -1;
constexpr LONG kGroupLayoutKind = 25;
constexpr LONG kGroupLayoutFields = 7;
// The kinds a rule's general list starts with; under a chart also the line, layout and spacing,
// under a profile the profile's look.
constexpr LONG kRuleKinds[] = {0, 1};
constexpr LONG kChartRuleKinds[] = {2, 51, 18};
constexpr LONG kProfileRuleKind = 30;
// What a profile item shows when it shows no field, for the kinds of its list.
constexpr LONG kProfileItemType = 0x101;

// Seeds only kinds a design item can hold, so a seeding never fails the update it runs in.
void seedKind(XChDesignList* list, LONG kind) {
  XPtr<XChDesignItem> item;
  if (CDesignKindTable::Find(kind) && !list->GetItem(kind, &item)) list->GetOrCreateItem(&item, kind, 0);
}

bool isLineValue(LONG valueId) {
  const auto* refs = std::end(CClampingItem::kLineRefValues);
  return valueId == CClampingItem::kLineMaskValue || std::find(std::begin(CClampingItem::kLineRefValues), refs, valueId) != refs;
}

bool isDesign(LONG classId) { return classId == kBoxDesignClass || classId == kDesignListClass; }

template <class I>
bool handOut(CDataUnknown* object, LONG classId, I** out) {
  XPtr<I> found(object && object->GetClassId() == classId ? static_cast<XObj*>(static_cast<XDataUnknown*>(object)) : nullptr);
  return found ? XObjCopyRef(found.get(), out) : XNoInterface(out);
}

bool iterateOne(CDataUnknown* object, XIterator** out) {
  if (!object) return XNoInterface(out);
  XPtr<CStdListIterator> one(new CStdListIterator);
  one->emplace_back(static_cast<XObj*>(static_cast<XDataUnknown*>(object)));
  return XObjCopyRef(static_cast<XIterator*>(one.get()), out);
}

}  // namespace

bool CClampingItem::GetExpGroup(XChExpGroup** group) { return handOut(m_condition.get(), kRefGroupClass, group); }
bool CClampingItem::GetBoxDesign(XChBoxDesign** design) { return handOut(m_design.get(), kBoxDesignClass, design); }
bool CClampingItem::GetDesignList(XChDesignList** list) { return handOut(m_design.get(), kDesignListClass, list); }

CString CClampingItem::GetName() { return m_condition ? m_condition->GetName() : CString(); }

bool CClampingItem::GetValue(XVariant& value) {
  value.SetTag5(static_cast<LONG>(static_cast<signed char>(m_flags)));
  return true;
}

void CClampingItem::SetValue(const XVariant& value) {
  if (value.Tag() == XVariant::kByte) return setFlags(value.GetByte() ? (m_flags | 1) : (m_flags & ~1));
  if (value.Tag() == XVariant::kLong) return setFlags(static_cast<BYTE>(value.GetLong()));
  if (m_condition) m_condition->CallSetValue(value);
}

bool CClampingItem::EnumRelated(LONG classId, XIterator** out) {
  if (classId == kRefGroupClass) return iterateOne(m_condition.get(), out);
  if (isDesign(classId) && m_design && m_design->GetClassId() == classId) return iterateOne(m_design.get(), out);
  return XNoInterface(out);
}

bool CClampingItem::FindRelated(LONG classId, LONG, XDataUnknown** out) {
  CDataUnknown* found = classId == kRefGroupClass ? m_condition.get() : isDesign(classId) ? m_design.get() : nullptr;
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

CDesignItem* CClampingItem::LineDesignItem() const {
  auto* design = m_design && m_design->GetClassId() == kBoxDesignClass ? dynamic_cast<CDesignMap*>(m_design.get()) : nullptr;
  auto* general = design ? dynamic_cast<CDesignList*>(design->Lists().Find(kGeneralList)) : nullptr;
  return general ? dynamic_cast<CDesignItem*>(general->Items().Find(XP_LINE)) : nullptr;
}

LONG CClampingItem::SetValueById(LONG valueId, const void* data, LONG length) {
  if (isLineValue(valueId)) {
    if (CDesignItem* line = LineDesignItem()) line->SetValueById(valueId, data, length);
    return 0;
  }
  if (valueId == kFlagsValue && data) setFlags(StoredValue<BYTE>(data));
  if (valueId == kToEndValue && m_pOwner) {
    // Items read one after another end in the order in which they were written.
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    m_pOwner->SetValueById(CClamping::kPlaceBeforeValue, &toEnd, kClampingItemClass);
  }
  return 0;
}

void CClampingItem::setFlags(BYTE next) {
  if (next == m_flags) return;
  reportparts::RecordValue(*this, kFlagsValue, m_flags, next);
  m_flags = next;
  tellChart();
}

void CClampingItem::tellChart() {
  if (auto* group = dynamic_cast<CClamping*>(m_pOwner)) group->TellChart();
}

// The chart or profile above the item, or null.
CDataUnknown* CClampingItem::stylerAbove() const {
  for (CDataUnknown* at = m_pOwner; at; at = at->GetOwner())
    if (at->GetClassId() == kChartClass || at->GetClassId() == kProfileClass) return at;
  return nullptr;
}

LONG CClampingItem::styledBy() const {
  CDataUnknown* styler = stylerAbove();
  return styler ? styler->GetClassId() : 0;
}

// The key's list holds an item of each kind its field or profile item shows, made from the last
// kind on.
void CClampingItem::ensureFieldKinds(LONG key, LONG typeWord) {
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  const EXProperty* kinds = nullptr;
  if (!GetBoxDesign(&design) || !design->GetDesignList(key, &list) || !list) return;
  const LONG count = styledBy() == kProfileClass ? XGetProfilePropIds(&kinds, typeWord) : XGetFieldPropIds(&kinds, typeWord);
  for (LONG i = count - 1; kinds && i >= 0; --i) seedKind(list, kinds[i]);
}

void CClampingItem::seedBoxDesign(LONG styler) {
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> general;
  if (!GetBoxDesign(&design) || !design->GetDesignList(kGeneralList, &general) || !general) return;
  for (LONG kind : kRuleKinds) seedKind(general, kind);
  if (styler == kProfileClass) return seedProfileItems(general);
  for (LONG kind : kChartRuleKinds) seedKind(general, kind);
  XProject* project = m_pFactory->GetProject();
  XPtr<XIterator> fieldDefs;
  if (project) project->EnumFieldDefs(&fieldDefs);
  for (XPtr<XObj> next; fieldDefs && fieldDefs->GetNext(&next) && next;)
    if (XPtr<XChFieldDef> fieldDef(next.get()); fieldDef) ensureFieldKinds(fieldDef->GetId(), fieldDef->GetSchema());
}

void CClampingItem::seedProfileItems(XChDesignList* general) {
  seedKind(general, kProfileRuleKind);
  XPtr<XChProfile> profile(static_cast<XObj*>(static_cast<XDataUnknown*>(stylerAbove())));
  XPtr<XIterator> items;
  if (profile) profile->EnumProfileItems(&items);
  for (XPtr<XObj> next; items && items->GetNext(&next) && next;)
    if (XPtr<XChProfileItem> item(next.get()); item) ensureFieldKinds(item->GetId(), profileItemType(item->GetId()));
}

// A profile item of a field shows the field's type.
LONG CClampingItem::profileItemType(LONG itemId) const {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XPtr<XChFieldDef> field;
  return project && project->GetFieldDef(itemId, &field) && field ? field->GetSchema() : kProfileItemType;
}

// A profile item of the profile above.
bool CClampingItem::isOwnProfileItem(XDataUnknown* object) const {
  auto* item = dynamic_cast<CDataUnknown*>(object);
  return item && item->GetClassId() == kProfileItemClass && item->GetOwner() && item->GetOwner() == stylerAbove();
}

// The condition and an empty design; a rule of a chart or profile styles boxes, any other one
// only groups them.
void CClampingItem::makeParts() {
  XDataUnknown* self = static_cast<XDataUnknown*>(this);
  m_pFactory->Create(self, kRefGroupClass, m_key, nullptr);
  if (const LONG styler = styledBy()) {
    m_pFactory->Create(self, kBoxDesignClass, m_key, nullptr);
    seedBoxDesign(styler);
    return;
  }
  m_pFactory->Create(self, kDesignListClass, kGeneralList, nullptr);
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (GetDesignList(&list)) list->GetOrCreateItem(&item, kGroupLayoutKind, kGroupLayoutFields);
}

bool CClampingItem::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) makeParts();
  return CDataHolded::Attach();
}

void CClampingItem::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    // At the end first, so that undo puts the item back where it stood.
    if (dynamic_cast<CClamping*>(m_pOwner)) reportparts::MoveToEndOfOwner(*this);
    for (CDataUnknown* part : {m_design.get(), m_condition.get()})
      if (part) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(part));
  }
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

bool CClampingItem::AcceptChild(CDataUnknown* child) {
  if (!child) return false;
  if (isDesign(child->GetClassId())) return m_design = XPtr<CDataUnknown>(child), true;
  if (child->GetClassId() == kRefGroupClass) return m_condition = XPtr<CDataUnknown>(child), true;
  return false;
}

void CClampingItem::ChildRemoved(CDataUnknown* child) {
  if (!child) return;
  XPtr<CDataUnknown>* slot = nullptr;
  if (isDesign(child->GetClassId())) slot = std::addressof(m_design);
  if (child->GetClassId() == kRefGroupClass) slot = std::addressof(m_condition);
  if (!slot || slot->get() != child) return;
  XPtr<CDataUnknown> held = *slot;
  *slot = XPtr<CDataUnknown>();
  held->Detach();
}

void CClampingItem::OnWatchedCreated(XDataUnknown* created) {
  for (CDataUnknown* part : {m_condition.get(), m_design.get()})
    if (part) part->OnWatchedCreated(created);
  XPtr<XChFieldDef> fieldDef(created && created->GetClassId() == kFieldDefClass ? static_cast<XObj*>(created) : nullptr);
  if (fieldDef && styledBy() == kChartClass) ensureFieldKinds(fieldDef->GetId(), fieldDef->GetSchema());
  if (isOwnProfileItem(created)) ensureFieldKinds(created->GetKey(), profileItemType(created->GetKey()));
}

void CClampingItem::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  if (auto* notices = dynamic_cast<XFieldNotices*>(m_design.get())) notices->OnFieldKindChanged(fieldDef, oldWord);
  XPtr<XChFieldDef> def(static_cast<XObj*>(fieldDef));
  if (def && styledBy()) ensureFieldKinds(def->GetId(), def->GetSchema());
}

void CClampingItem::OnWatchedDeleted(XDataUnknown* deleted) {
  if (m_design) m_design->OnWatchedDeleted(deleted);
}

void CClampingItem::EnumRefs(XAction* visitor) {
  if (CDesignItem* line = LineDesignItem()) line->EnumRefs(visitor);
}

void CClampingItem::EnumValues(XAction* visitor) {
  visitor->VisitValue(kFlagsValue, &m_flags, 0);
  if (CDesignItem* line = LineDesignItem()) {
    const LONG mask = line->Held() ? line->Held()->GetMembers() : 0;
    visitor->VisitValue(kLineMaskValue, &mask, 0);
    for (LONG id : kLineRefValues) {
      const XPtr<CDataUnknown>& record = line->RefAt(id);
      const LONG recordId = record ? record->GetKey() : -1;
      visitor->VisitValue(id, &recordId, 0);
    }
  }
  visitor->VisitValue(kToEndValue, nullptr, 0);
}

void CClampingItem::EnumChildren(XAction* visitor) {
  for (CDataUnknown* part : {m_condition.get(), m_design.get()})
    if (part) visitor->VisitChild(static_cast<XObj*>(static_cast<XDataUnknown*>(part)));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CClampingItem, vlx::kClampingItemClass> g_clampingItemCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kClampingItemClass));

}  // namespace

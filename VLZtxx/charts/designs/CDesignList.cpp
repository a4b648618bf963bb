#include "charts/designs/CDesignList.h"

#include <algorithm>
#include <limits>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/DesignDefaults.h"
#include "objects/core/CAutoUpdate.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/TCreator.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {
constexpr LONG kSubChartDesignId = -41;
constexpr LONG kPlainTypeWord = 0x101;
constexpr LONG kPositionKinds = 10;
constexpr DWORD kCurrent = 0x700F2, kVersion6 = 0x600F2;
constexpr LONG kFirstNewKind = 54, kFirstVersion6Kind = 44;

LONG itemClassFor(CDataUnknown* owner) {
  if (!owner) return kDesignItemClass;
  if (owner->GetClassId() == kClampingItemClass) return kEasyDesignClass;
  CDataUnknown* above = owner->GetOwner();
  const bool heldAlone = above && (above->GetClassId() == kClampingItemClass || above->GetClassId() == kProjectClass);
  return owner->GetClassId() == kBoxDesignClass && heldAlone ? kEasyDesignClass : kDesignItemClass;
}
}  // namespace

CDesignList::CDesignList(CDataUnknown* owner, LONG key) : CDataTNamed(owner, key), m_itemClass(itemClassFor(owner)) {}

void CDesignList::EnumItems(XIterator** items) { EnumRelated(m_itemClass, items); }

bool CDesignList::GetItem(LONG kind, XChDesignItem** item) {
  auto* found = XCast<CDesignItem>(m_items.Find(kind));
  if (!found) return XNoInterface(item);
  return XObjCopyRef(static_cast<XChDesignItem*>(found), item);
}

bool CDesignList::allows(LONG kind) {
  const EXProperty* kinds = nullptr;
  LONG count = 0;
  if (GetOwner() && GetOwner()->GetClassId() == kClampingItemClass) {
    count = XGetGroupPropIds(&kinds, 0);
  } else if (m_key == -1) {
    count = inProfile() ? XGetProfilePropIds(&kinds, -1) : XGetPositionPropIds(&kinds, kPositionKinds);
  } else {
    LONG typeWord = kPlainTypeWord;
    XPtr<XChFieldDef> fieldDef;
    if (XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr; project && project->GetFieldDef(m_key, &fieldDef))
      typeWord = fieldDef->GetSchema();
    count = inProfile() ? XGetProfilePropIds(&kinds, typeWord) : XGetFieldPropIds(&kinds, typeWord);
  }
  return kinds && std::find(kinds, kinds + count, EXProperty(kind)) != kinds + count;
}

bool CDesignList::GetOrCreateItem(XChDesignItem** item, LONG kind, LONG fieldMask) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  CAutoUpdate update(project);
  auto* found = XCast<CDesignItem>(m_items.Find(kind));
  if (!found) {
    if (!allows(kind) || !m_pFactory) return XNoInterface(item);
    found = XCast<CDesignItem>(m_pFactory->Create(this, m_itemClass, kind, nullptr));
    if (!found || found->GetKey() != kind) return XNoInterface(item);
  }
  XPtr<XProperty> style;
  if (XCreateProp(&style, XP_DESIGN_ITEM)) {
    auto& record = dynamic_cast<CDesignItemStyle&>(*style);
    record.members = CDesignItemStyle::M_DESIGN_CODE | CDesignItemStyle::M_DESIGN_PARAM;
    record.designCode = kind;
    record.designParam = fieldMask;
    found->CallWriteProp(style.get());
  }
  return XObjCopyRef(static_cast<XChDesignItem*>(found), item);
}

CDesignItem* CDesignList::AddItem(LONG kind, XProperty* values) {
  auto* item = m_pFactory ? XCast<CDesignItem>(m_pFactory->Create(this, m_itemClass, kind, nullptr)) : nullptr;
  if (!item) return nullptr;
  XPtr<XProperty> held;
  if (values) values->Duplicate(&held);
  else if (XCreateProp(&held, EXProperty(kind))) FillDesignDefaults(held.get(), m_pFactory->GetProject());
  if (!held) return item;
  // Ordinary designs keep every field set, as their mask rule does when the item is read back.
  if (m_itemClass == kDesignItemClass) held->SetMembers(held->GetAllMembers());
  item->SetHeld(held);
  item->RefreshValue();
  return item;
}

bool CDesignList::fillStyle(EXProperty kind, XProperty** filled, LONG members) {
  auto* item = XCast<CDesignItem>(m_items.Find(kind));
  XPtr<XProperty> made;
  if (!item || !XCreateProp(&made, kind)) return false;
  made->SetMembers(members);
  return item->ReadProp(made.get(), 0) && XObjCopyRef(made.get(), filled);
}

// The lists of a profile's rules speak of the profile and its items, not of a box and its fields.
bool CDesignList::inProfile() const {
  for (CDataUnknown* at = m_pOwner; at; at = at->GetOwner())
    if (at->GetClassId() == kProfileClass) return true;
  return false;
}

bool CDesignList::inBoxDesign() const { return m_key != -1 && m_pOwner && m_pOwner->GetClassId() == kBoxDesignClass; }

bool CDesignList::GetFieldDef(XChFieldDef** fieldDef) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (!inBoxDesign() || !project) return XNoInterface(fieldDef);
  return project->GetFieldDef(m_key, fieldDef);
}

EFieldSchema CDesignList::GetSchema() {
  XPtr<XChFieldDef> def;
  return GetFieldDef(&def) ? def->GetSchema() : static_cast<EFieldSchema>(0x20101);
}

EFieldType CDesignList::GetType() {
  XPtr<XChFieldDef> def;
  return GetFieldDef(&def) ? static_cast<EFieldType>(def->GetSchema() & 0xFF) : eftNone;
}

// The value class of the field's values, by their type.
LONG CDesignList::GetValueTag() {
  XPtr<XChFieldDef> def;
  if (!GetFieldDef(&def)) return 0;
  const LONG type = def->GetSchema() & 0xFF;
  static constexpr LONG kTags[] = {3, 3, 3, 6, 7, 1, 8};
  return type >= 0 && type <= 6 ? kTags[type] : 0;
}

bool CDesignList::GetPictureShadowStyle(CShadowStyle& style, int) {
  return inBoxDesign() ? FillStyle(XP_IMAGE_SHADOW, style) : (style.members = 0, false);
}
bool CDesignList::GetPictureStyle(CZtImageStyle& style, int) {
  return inBoxDesign() ? FillStyle(XP_IMAGE, style) : (style.members = 0, false);
}
bool CDesignList::GetShadowStyle(CShadowStyle& style, int) {
  return inBoxDesign() ? FillStyle(XP_TEXT_SHADOW, style) : (style.members = 0, false);
}
bool CDesignList::GetTextStyle(CTextStyle& style, int) {
  return inBoxDesign() ? FillStyle(XP_TEXT, style) : (style.members = 0, false);
}

bool CDesignList::GetBox(XChPosition** box) {
  auto* design = m_pOwner && m_pOwner->GetClassId() == kBoxDesignClass ? XCast<XChBoxDesign>(m_pOwner) : nullptr;
  return design ? design->GetAsPosition(box) : XNoInterface(box);
}

bool CDesignList::EnumRelated(LONG, XIterator** out) { return m_items.Enum(static_cast<XChDesignList*>(this), out); }

bool CDesignList::FindRelated(LONG, LONG key, XDataUnknown** out) { return m_items.FindAs(key, out); }

bool CDesignList::carriesText() {
  return m_key != -1 && GetOwner() && GetOwner()->GetClassId() != kBoxDesignClass && GetOwner()->GetKey() == kSubChartDesignId;
}

LONG CDesignList::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId != kTextId) {
    if (CDataTNamed::SetValueById(valueId, data, length) != 0 && GetOwner() && m_pFactory)
      m_pFactory->NotifyChanged(GetOwner(), 4);
    return 0;
  }
  if (!data) return 0;
  const auto* chars = static_cast<const char16_t*>(data);
  const std::u16string next = length > 0 ? std::u16string(chars, static_cast<size_t>(length)) : std::u16string(chars);
  if (next == m_text) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kTextId,
                                                              static_cast<const void*>(m_text.c_str()),
                                                              static_cast<const void*>(next.c_str()),
                                                              static_cast<LONG>(m_text.size()),
                                                              static_cast<LONG>(next.size()));
  m_text = next;
  return 0;
}

bool CDesignList::Attach() {
  DataChangeGuard guard(this);
  return CDataTNamed::Attach();
}

void CDesignList::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) m_items.DeleteAll(m_pFactory);
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

bool CDesignList::AcceptChild(CDataUnknown* child) {
  if (!XCast<CDesignItem>(child)) return false;
  m_items.Accept(child);
  return true;
}

void CDesignList::ChildRemoved(CDataUnknown* child) { m_items.Remove(child); }

void CDesignList::EnumValues(XAction* visitor) {
  if (carriesText()) visitor->VisitValue(kTextId, m_text.c_str(), static_cast<LONG>(m_text.size()));
  CDataTNamed::EnumValues(visitor);
}

// Older files cannot read the newer kinds.
void CDesignList::EnumChildren(XAction* visitor) {
  const DWORD* target = visitor->GetVersion();
  const DWORD version = target ? *target : kCurrent;
  const LONG limit =
      version >= kCurrent ? std::numeric_limits<LONG>::max() : version >= kVersion6 ? kFirstNewKind : kFirstVersion6Kind;
  for (const auto& [kind, item] : m_items.Items())
    if (kind < limit && !static_cast<CDesignItem*>(item)->WrittenAbove()) visitor->VisitChild(static_cast<XDataUnknown*>(item));
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDesignList, vlx::kDesignListClass> g_designListCreator;
}

#include "orgdata/groups/CExpGroup.h"

#include <algorithm>
#include <set>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/properties/CPropT.h"
#include "objects/core/CDataFactory.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kFormulaKind = 3;

}  // namespace

CExpGroup::CExpGroup(CDataUnknown* owner, LONG key) : CRefGroup(owner, key), m_flags(key == 0 ? kListedBit : 0) {}

void CExpGroup::announce(DWORD code) {
  if (m_pFactory) m_pFactory->NotifyChanged(this, code);
}

template <class T>
void CExpGroup::recordChange(LONG valueId, const T& old, const T& next) {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&next), 0, 0);
}

bool CExpGroup::GetExpGroupStyle(CExpGroupStyle& style) {
  XPtr<CPropT<CExpGroupStyle, XP_EXP_GROUP>> read;
  if (!CPropT<CExpGroupStyle, XP_EXP_GROUP>::Create(&read) || !ReadProp(read.get(), 0)) return false;
  style = *read;
  style.members = read->members;
  return true;
}

bool CExpGroup::EnumFieldDefs(XIterator** fieldDefs) {
  if (m_members.empty()) return XNoInterface(fieldDefs);
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<XChFieldDef>& member : m_members) list->emplace_back(static_cast<XObj*>(member.get()));
  return XObjCopyRef(static_cast<XIterator*>(list.get()), fieldDefs);
}

bool CExpGroup::UsesFilteringFormula() {
  XPtr<CExpression> condition;
  if (!GetExpression(&condition) || !condition) return false;
  CFormula6 top;
  top.expression = condition;
  std::set<XChFieldDef*> reached;
  XGetBasicFieldDefs(reached, &top, true, true, true, nullptr);
  for (XChFieldDef* field : reached) {
    CFormula6 formula;
    if (field->GetKind() == kFormulaKind && field->GetFormula6(formula) && !formula.ignoreSelectedGroup) return true;
  }
  return false;
}

bool CExpGroup::ReadProp(XProperty* property, LONG variant) {
  if (!CRefGroup::ReadProp(property, variant)) return false;
  auto* style = static_cast<CExpGroupStyle*>(dynamic_cast<CExpGroupStyle*>(property));
  style->displayOptions = m_flags;
  style->active = (m_flags & kListedBit) != 0;
  if (m_key != 0) style->members |= CExpGroupStyle::M_DISPLAY_OPTIONS | CExpGroupStyle::M_ACTIVE;
  return true;
}

void CExpGroup::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<CExpGroupStyle*>(property);
  if (!style || m_key == 0) return;
  if (style->members & CExpGroupStyle::M_DISPLAY_OPTIONS) {
    const DWORD display = style->displayOptions & kDisplayMask;
    SetValueById(kDisplayValue, &display, 0);
  }
  if (style->members & CExpGroupStyle::M_ACTIVE) {
    const DWORD upper = style->active ? kListedBit : 0;
    SetValueById(kUpperFlagsValue, &upper, 0);
  }
  writeCondition(*style);
}

void CExpGroup::changeMember(XDataUnknown* object, bool remove) {
  auto* data = dynamic_cast<CDataUnknown*>(object);
  XPtr<XChFieldDef> field;
  if (!data || data->GetClassId() != kFieldDefClass) return;
  field = XPtr<XChFieldDef>(static_cast<XObj*>(data));
  const auto at = std::find(m_members.begin(), m_members.end(), field.get());
  if (remove == (at == m_members.end())) return;
  if (m_pFactory) m_pFactory->NotifyIfActive<&XDataFactory::OnEvent>(static_cast<XDataUnknown*>(this), kEventItem, object, remove ? 1 : 0);
  if (remove) m_members.erase(at);
  else m_members.push_back(field);
  announce(kMembersChanged);
  announce(kGroupChanged);
}

void CExpGroup::addMemberById(LONG id) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(id, &field) || !field) return;
  if (std::find(m_members.begin(), m_members.end(), field.get()) != m_members.end()) return;
  m_members.push_back(field);
  announce(kMembersChanged);
  announce(kGroupChanged);
}

void CExpGroup::setDisplay(DWORD bits) {
  const DWORD old = m_flags & kDisplayMask, next = bits & kDisplayMask;
  if (old == next) return;
  recordChange(kDisplayValue, old, next);
  m_flags = (m_flags & ~kDisplayMask) | next;
  if ((old ^ next) & 0x6) announce(kHidingChanged);
  if ((old ^ next) & 0x1) announce(kMembersChanged);
}

// The listed bit is refused, and the refusal reported, while the condition depends on a formula
// that leaves out filtered boxes; undo and redo apply what was recorded.
void CExpGroup::setUpperFlags(DWORD bits) {
  const DWORD old = m_flags & ~kDisplayMask, next = bits & ~kDisplayMask;
  if (old == next) return;
  const bool listing = (next & kListedBit) && !(old & kListedBit);
  if (listing && !replaying() && UsesFilteringFormula()) {
    if (m_pFactory) m_pFactory->SetStatus(kListedRefused, false);
    return;
  }
  recordChange(kUpperFlagsValue, old, next);
  m_flags = (m_flags & kDisplayMask) | next;
  auto* factory = dynamic_cast<CDataFactory*>(m_pFactory);
  if (!((old ^ next) & kListedBit) || !factory) return;
  auto* self = static_cast<XDataUnknown*>(this);
  if (listing) {
    factory->NotifyIfActive<&XDataFactory::OnCreated>(self);
    factory->SendCreatedNotice(self);
  } else {
    factory->NotifyIfActive<&XDataFactory::OnDeleted>(self);
    factory->SendDeletedNotice(self);
  }
}

LONG CExpGroup::SetValueById(LONG valueId, const void* data, LONG length) {
  if (m_key == 0) return 0;
  switch (valueId) {
    case kMemberValue: changeMember(static_cast<XDataUnknown*>(const_cast<void*>(data)), length == 1); break;
    case kAddMemberValue: if (data) addMemberById(StoredValue<LONG>(data)); break;
    case kDisplayValue: if (data) setDisplay(StoredValue<DWORD>(data)); break;
    case kUpperFlagsValue: if (data) setUpperFlags(StoredValue<DWORD>(data)); break;
    default: return CRefGroup::SetValueById(valueId, data, length);
  }
  return 0;
}

void CExpGroup::DropKey() {
  if (!replaying()) {
    XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    if (m_pOwner) m_pOwner->SetValueById(-20, &toEnd, kRefGroupClass);
    while (!m_members.empty()) {
      auto* first = dynamic_cast<XDataUnknown*>(static_cast<XObj*>(m_members.front().get()));
      const size_t before = m_members.size();
      SetValueById(kMemberValue, first, 1);
      if (m_members.size() == before) m_members.erase(m_members.begin());  // never loops on a stale entry
    }
    const DWORD none = 0;
    SetValueById(kUpperFlagsValue, &none, 0);
  }
  CRefGroup::DropKey();
}

void CExpGroup::EnumRefs(XAction* visitor) {
  for (const XPtr<XChFieldDef>& member : m_members) visitor->VisitRef(member.get());
  CRefGroup::EnumRefs(visitor);
}

void CExpGroup::EnumValues(XAction* visitor) {
  const DWORD display = m_flags & kDisplayMask, upper = m_flags & ~kDisplayMask;
  visitor->VisitValue(kDisplayValue, &display, 0);
  if (static_cast<LONG>(versionOf(visitor)) >= static_cast<LONG>(kNewFileVersion))
    visitor->VisitValue(kUpperFlagsValue, &upper, 0);
  for (const XPtr<XChFieldDef>& member : m_members) {
    const LONG id = member->GetId();
    visitor->VisitValue(kAddMemberValue, &id, 0);
  }
  CRefGroup::EnumValues(visitor);
}

}  // namespace vlx

namespace {

// Groups the project owns are expression groups; any other owner holds a reference group.
class CGroupCreator : public vlx::CDataHolder::Creator {
public:
  CGroupCreator() : Creator(vlx::kRefGroupClass) {}
  bool Create(vlx::CDataUnknown* owner, LONG key, XDataUnknown** out) override {
    if (owner && owner->GetClassId() == vlx::kProjectClass) return CreateObject<vlx::CExpGroup>(owner, key, out);
    return CreateObject<vlx::CRefGroup>(owner, key, out);
  }
};

CGroupCreator g_expGroupCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kRefGroupClass));

}  // namespace

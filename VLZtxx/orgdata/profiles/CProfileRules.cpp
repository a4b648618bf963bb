#include "orgdata/profiles/CProfileRules.h"

#include <memory>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "orgdata/fields/XFieldNotices.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

using ProfileStyleProp = CPropT<CProfileStyle, XP_PROFILE>;

bool IsRealBox(XChPosition* box) {
  const LONG kind = box ? box->GetKind() : 0;
  return kind >= 2 && kind <= 4;
}

XPtr<XChClamping> AsClamping(CDataUnknown* data) {
  return XPtr<XChClamping>(data ? static_cast<XObj*>(static_cast<XDataUnknown*>(data)) : nullptr);
}

void Let(XPtr<CDataUnknown>& slot) {
  const XPtr<CDataUnknown> held = std::move(slot);
  held->Detach();
}

// The design item of a rule that carries the profile style of the box itself.
XPtr<XChDesignItem> ProfileItemOf(XChClampingItem* rule) {
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (rule && rule->GetBoxDesign(&design) && design && design->GetDesignList(-1, &list) && list) list->GetItem(XP_PROFILE, &item);
  return item;
}

}  // namespace

void CProfileRules::Make() {
  XDataFactory* factory = m_profile.GetFactory();
  for (LONG id : {kLabelId, kMainId}) factory->Create(static_cast<XDataUnknown*>(&m_profile), kClampingClass, id, nullptr);
}

bool CProfileRules::Accept(CDataUnknown* child) {
  if (child->GetClassId() == kClampingItemClass) {
    if (m_item) return false;  // never releases a live item
    return m_item = XPtr<CDataUnknown>(child), true;
  }
  if (child->GetClassId() != kClampingClass || (child->GetKey() != kLabelId && child->GetKey() != kMainId)) return false;
  (child->GetKey() == kLabelId ? m_label : m_main) = XPtr<CDataUnknown>(child);
  return true;
}

bool CProfileRules::Removed(CDataUnknown* child) {
  for (XPtr<CDataUnknown>* slot : {std::addressof(m_label), std::addressof(m_main), std::addressof(m_item)})
    if (slot->get() == child && child) return Let(*slot), true;
  return false;
}

void CProfileRules::Delete() {
  XDataFactory* factory = m_profile.GetFactory();
  for (XPtr<CDataUnknown>* slot : {std::addressof(m_main), std::addressof(m_label)}) {
    const XPtr<CDataUnknown> clamping = *slot;
    if (clamping) factory->NotifyDeleted(static_cast<XDataUnknown*>(clamping.get()));
    if (slot->get() == clamping.get() && clamping) Let(*slot);  // it did not let go
  }
}

LONG CProfileRules::HandOut(LONG id, XChClamping** out) const {
  const XPtr<CDataUnknown>& held = id == kLabelId ? m_label : m_main;
  XObjCopyRef(AsClamping(held.get()).get(), out);
  return held ? held->GetKey() : -1;
}

bool CProfileRules::Find(LONG id, XDataUnknown** out) const {
  const CDataUnknown* held = id == kLabelId ? m_label.get() : id == kMainId ? m_main.get() : nullptr;
  return held ? XObjCopyRef(static_cast<XDataUnknown*>(const_cast<CDataUnknown*>(held)), out) : XNoInterface(out);
}

void CProfileRules::Enumerate(XIterator** out) const {
  XPtr<CStdListIterator> list(new CStdListIterator);
  Tell([&](CDataUnknown* clamping) { list->emplace_back(static_cast<XDataUnknown*>(clamping)); });
  XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

void CProfileRules::CreateItem(CClampingState& holder, XChBoxDesign** design) {
  XNoInterface(design);
  if (XDataFactory* factory = m_profile.GetFactory()) {
    // The item held gives way first, so that undo brings it back.
    if (m_item) factory->Delete(static_cast<XDataUnknown*>(m_item.get()));
    factory->Create(static_cast<XDataUnknown*>(&m_profile), kClampingItemClass, 0, nullptr);
  }
  XPtr<XChClampingItem> item(m_item ? static_cast<XObj*>(static_cast<XDataUnknown*>(m_item.get())) : nullptr);
  holder.item = XPtr<XObj>(item.get());
  if (item) item->GetBoxDesign(design);
}

void CProfileRules::TellFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) const {
  for (const XPtr<CDataUnknown>& rules : {m_label, m_main, m_item})
    if (auto* notices = dynamic_cast<XFieldNotices*>(rules.get())) notices->OnFieldKindChanged(fieldDef, oldWord);
}

void CProfileRules::ApplyFor(XProperty* property, XChPosition* box) const {
  if (IsRealBox(box) && m_main) ApplyClampingRules(property, box, AsClamping(m_main.get()).get(), -1);
}

std::set<int32_t> CProfileRules::LeftOutFor(XChPosition* box) const {
  XPtr<ProfileStyleProp> style;
  if (!ProfileStyleProp::Create(&style)) return {};
  style->members = 0;  // the first rule that lists profiles decides
  ApplyFor(style.get(), box);
  return style->members & CProfileStyle::M_PROFILE_IDS ? style->profileIds : std::set<int32_t>();
}

void CProfileRules::Forget(LONG profileId) const {
  Tell([&](CDataUnknown* clamping) { forget(clamping, profileId); });
}

void CProfileRules::forget(CDataUnknown* clamping, LONG profileId) const {
  XDataFactory* factory = m_profile.GetFactory();
  XProject* project = factory ? factory->GetProject() : nullptr;
  XPtr<XIterator> rules;
  if (XPtr<XChClamping> typed = AsClamping(clamping); typed && project) typed->EnumItems(&rules);
  XPtr<XObj> element;
  while (rules && rules->GetNext(&element)) {
    const XPtr<XChDesignItem> item = ProfileItemOf(XPtr<XChClampingItem>(element.get()).get());
    auto* data = item ? dynamic_cast<CDataUnknown*>(item.get()) : nullptr;
    XPtr<ProfileStyleProp> style;
    if (!data || !ProfileStyleProp::Create(&style)) continue;
    style->members = CProfileStyle::M_PROFILE_IDS;
    if (!data->ReadProp(style.get(), 0) || !(style->members & CProfileStyle::M_PROFILE_IDS) || !style->profileIds.erase(profileId))
      continue;
    style->members = CProfileStyle::M_PROFILE_IDS;
    project->ExecuteCommand(XCommand(static_cast<XProperty*>(style.get()), item.get()));
  }
}

}  // namespace vlx

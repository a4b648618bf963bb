#include "orgdata/reports/CFormatRefs.h"

#include <algorithm>
#include <utility>

#include "VLZtxx/ClassIds.h"
#include "objects/core/StoredValue.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace vlx {

namespace {

constexpr LONG kFontMembers = 0x41;
constexpr LONG kFormatMembers = 0x3BE;
constexpr LONG kTextMembers = kFontMembers | kFormatMembers;

}  // namespace

CFormatRefs::CFormatRefs(std::initializer_list<Slot> slots) {
  for (const Slot& slot : slots) m_held.push_back({slot, XPtr<XDataUnknown>()});
}

const CFormatRefs::Held* CFormatRefs::find(LONG valueId) const {
  const auto it = std::find_if(m_held.begin(), m_held.end(), [valueId](const Held& held) { return held.slot.valueId == valueId; });
  return it == m_held.end() ? nullptr : &*it;
}

bool CFormatRefs::Set(CDataUnknown& owner, LONG valueId, const void* data) {
  auto* held = const_cast<Held*>(find(valueId));
  XDataFactory* factory = owner.GetFactory();
  if (!held || !factory) return false;
  XPtr<XDataUnknown> next;
  auto* project = dynamic_cast<CDataUnknown*>(factory->GetProjectObject());
  if (data && project) project->GetSubObject(held->slot.classId, StoredValue<LONG>(data), &next);
  if (next.get() == held->object.get()) return false;
  factory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(&owner), valueId, held->object.get(),
                                                                next.get());
  held->object = next;
  return true;
}

XDataUnknown* CFormatRefs::Get(LONG valueId) const {
  const Held* held = find(valueId);
  return held ? held->object.get() : nullptr;
}

bool CFormatRefs::FillText(XProperty* property, LONG fontId, LONG formatId) const {
  if (!property) return false;
  const LONG asked = property->GetMembers() ? property->GetMembers() : kTextMembers;
  LONG filled = 0;
  for (const auto& [id, served] : {std::pair{fontId, kFontMembers}, std::pair{formatId, kFormatMembers}}) {
    auto* record = dynamic_cast<CDataUnknown*>(Get(id));
    property->SetMembers(asked);
    XVariant value;
    value.SetObject(property);
    if (record && record->GetValue(value)) filled |= asked & served;
  }
  property->SetMembers(filled);
  return true;
}

void CFormatRefs::ApplyText(CDataUnknown& owner, XProperty* property, LONG fontId, LONG formatId) {
  owner.ApplyProp(property, nullptr, fontId, kFontFmtClass, kFontMembers);
  owner.ApplyProp(property, nullptr, formatId, kTextFmtClass, kFormatMembers);
}

void CFormatRefs::VisitRefs(XAction* visitor, std::initializer_list<LONG> ids) const {
  for (LONG id : ids)
    if (XDataUnknown* object = Get(id)) visitor->VisitRef(object);
}

void CFormatRefs::Translate(RefTranslator& translator) {
  for (Held& held : m_held) translator.Replace(held.object);
}

void CFormatRefs::WriteIds(XAction* visitor, std::initializer_list<LONG> ids) const {
  for (LONG id : ids) {
    const XDataUnknown* object = Get(id);
    const LONG key = object ? const_cast<XDataUnknown*>(object)->GetKey() : -1;
    visitor->VisitValue(id, &key, 0);
  }
}

void CFormatRefs::Remap(XRecache* recache) {
  for (Held& held : m_held) RemapHeld(held.object, recache);
}

}  // namespace vlx

#include "charts/designs/CDesignItem.h"

#include <algorithm>
#include <memory>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "charts/designs/CDesignChanges.h"
#include "charts/designs/CDesignKindTable.h"
#include "charts/designs/DesignDefaults.h"
#include "objects/core/XPlacePair.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/TCreator.h"
#include "vlx/XCast.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kRefused = -4;
constexpr LONG kPlaceBefore = -20;
constexpr DWORD kDesignChanged = 4;

// Turns every value an item writes into an old-value record, so undo can give it back.
class CUndoAction : public XAction {
public:
  explicit CUndoAction(CDesignItem& item) : m_item(item) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id >= 0 && data) m_item.RecordValue(id, data, nullptr, length, -1);
  }
  void VisitOnDemand(XOnDmnd* value) override {
    if (value) value->Deliver(this);
  }

private:
  CDesignItem& m_item;
};

// The design kinds, and the layouts of a box, which an easy design of the project keeps in step
// with the fields.
bool takenByProject(LONG kind) {
  const EXProperty* kinds = nullptr;
  const LONG count = XGetDesignPropIds(&kinds, 0);
  return kind == XP_L6_POS || (kinds && std::find(kinds, kinds + count, EXProperty(kind)) != kinds + count);
}

}  // namespace

XProject* CDesignItem::Project() { return m_pFactory ? m_pFactory->GetProject() : nullptr; }

bool CDesignItem::GetStyle(CDesignItemStyle& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_DESIGN_ITEM)) return style.members = 0, false;
  property->SetMembers(style.members);
  if (!ReadProp(property.get(), 0)) return style.members = 0, false;
  const auto& filled = dynamic_cast<const CDesignItemStyle&>(*property);
  style.designCode = filled.designCode;
  style.designParam = filled.designParam;
  style.members = filled.members & 0x3;
  return true;
}

bool CDesignItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  LONG asked = property->GetMembers();
  const LONG all = property->GetAllMembers();
  if (!asked) asked = all;
  property->AllMembers = 0;
  property->SetMembers(0);
  if (property->GetPropId() == XP_DESIGN_ITEM) {
    auto& style = dynamic_cast<CDesignItemStyle&>(*property);
    if (asked & CDesignItemStyle::M_DESIGN_CODE) style.designCode = Kind();
    if (asked & CDesignItemStyle::M_DESIGN_PARAM) style.designParam = m_held ? m_held->GetMembers() : 0;
    property->SetMembers(asked & 0x3);
    property->AllMembers = 0x3;
    return true;
  }
  if (!m_held || property->GetPropId() != Kind()) return false;
  // A masked copy, so that a record's own completion rules (a profile style's type test) cannot
  // keep an asked field out.
  const LONG held = m_held->GetMembers();
  property->CompleteFrom(*m_held, asked);
  property->SetMembers(held & asked);
  const bool inBoxDesign = m_pOwner && m_pOwner->GetOwner() && m_pOwner->GetOwner()->GetClassId() == kBoxDesignClass;
  property->AllMembers = inBoxDesign ? all : held;
  return true;
}

void CDesignItem::WriteProp(XProperty* property) {
  if (!property) return;
  if (property->GetPropId() == XP_DESIGN_ITEM) {
    const auto& style = dynamic_cast<const CDesignItemStyle&>(*property);
    if ((style.members & CDesignItemStyle::M_DESIGN_CODE) && style.designCode != Kind()) {
      // A kind refused here is left out: the item stays as it is.
      if (m_pOwner && m_pOwner->GetClassId() == kProjectClass && !takenByProject(style.designCode)) {
        if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
      } else {
        const LONG kind = style.designCode;
        SetValueById(kKindId, &kind, 0);
      }
    }
    if ((style.members & CDesignItemStyle::M_DESIGN_PARAM) && m_held) {
      const LONG mask = style.designParam & m_held->GetAllMembers();
      SetValueById(kMaskId, &mask, 0);
    }
    return;
  }
  if (!m_held || property->GetPropId() != Kind()) return;
  const LONG all = m_held->GetAllMembers();
  const LONG used = m_held->GetMembers() & property->GetMembers() & m_held->AllMembers;
  if (!used) return;
  XPtr<XProperty> copy;
  if (!m_held->Duplicate(&copy)) return;
  copy->AllMembers = m_held->AllMembers;
  copy->CompleteFrom(*property, used);  // masked, as in ReadProp
  copy->SetMembers(all);
  CDesignKindTable::ApplyValue(*this, *copy);
  CDesignChanges::Note();  // the held values may have changed without a record
}

LONG CDesignItem::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kKindId) {
    if (data) setKind(*static_cast<const LONG*>(data));
  } else if (valueId == kMaskId) {
    if (data) setMask(*static_cast<const LONG*>(data));
  } else if (m_held && CDesignKindTable::ReadValue(*this, valueId, data, length) != 0) {
    CDesignChanges::Note();
    notifyDesignChange();
  }
  return 0;
}

void CDesignItem::setKind(LONG kind) {
  const LONG old = Kind();
  if (kind == old) {
    if (old != -1 && m_pFactory && m_pFactory->IsSuspended()) CDesignKindTable::RebindUnstored(*this);
    return;
  }
  // A kind without a row cannot be held, nor a file's kind other than the key a design list keeps
  // the item under: the item stays as it is.
  if (kind != -1 && (!CDesignKindTable::Find(kind) || !fitsListKey(kind))) {
    if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
    return;
  }
  if (old != -1) {
    recordForUndo();
    const LONG oldMask = m_held->GetMembers();
    RecordValue(kMaskId, &oldMask, nullptr, 0, -1);
  }
  RecordValue(kKindId, &old, &kind, 0, 0);
  dropValue();
  if (kind != -1) CDesignKindTable::CreateValue(*this, kind);
  // Ordinary design lists keep every field set, from the start as after any mask a file gives.
  if (kind != -1 && m_held && inOrdinaryList()) setMask(m_held->GetAllMembers());
  notifyDesignChange();
}

void CDesignItem::setMask(LONG given) {
  if (!m_held) return;
  const LONG all = m_held->GetAllMembers();
  const LONG mask = inOrdinaryList() ? all : all & given;
  const LONG current = m_held->GetMembers();
  if (mask == current) return;
  recordForUndo();
  RecordValue(kMaskId, &current, &mask, 0, 0);
  // Fields that become set take the defaults of the kind, not what they held before.
  XPtr<XProperty> fresh;
  if (XCreateProp(&fresh, EXProperty(Kind()))) {
    FillDesignDefaults(fresh.get(), Project());
    m_held->SetMembers(all & (current | ~mask));
    m_held->CompleteFrom(*fresh, 0);
  }
  dropRefs();
  CDesignKindTable::CreateValue(*this, Kind());
  m_held->SetMembers(mask);
  notifyDesignChange();
}

void CDesignItem::RefreshValue() {
  if (m_held) CDesignKindTable::CreateValue(*this, Kind());
}

void CDesignItem::recordForUndo() {
  if (!m_pFactory || m_pFactory->IsSuspended()) return;
  CUndoAction undo(*this);
  CDesignKindTable::WriteValues(*this, &undo);
  for (LONG i = 0; i < kRefCount; ++i)
    if (m_refs[i]) RecordReference(kFirstRef + 16 * i, m_refs[i].get(), nullptr);
}

void CDesignItem::RecordValue(LONG typeWord, const void* oldData, const void* newData, LONG oldCount, LONG newCount) {
  if (!m_pFactory) return;
  auto* self = static_cast<XDataUnknown*>(this);
  if (!newData)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(self, typeWord, oldData, oldCount);
  else
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(self, typeWord, oldData, newData, oldCount, newCount);
}

void CDesignItem::RecordReference(LONG valueId, CDataUnknown* oldRef, CDataUnknown* newRef) {
  if (!m_pFactory) return;
  auto* self = static_cast<XDataUnknown*>(this);
  auto* oldData = static_cast<XDataUnknown*>(oldRef);
  auto* newData = static_cast<XDataUnknown*>(newRef);
  if (!newRef)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldReference>(self, valueId, oldData);
  else
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(self, valueId, oldData, newData);
}

void CDesignItem::dropValue() {
  m_held = XPtr<XProperty>();
  dropRefs();
}

void CDesignItem::dropRefs() {
  for (auto& ref : m_refs) ref = XPtr<CDataUnknown>();
  CDesignChanges::Note();
}

void CDesignItem::SetHeld(XPtr<XProperty> held) {
  m_held = std::move(held);
  CDesignChanges::Note();
}

void CDesignItem::SetRef(LONG valueId, XPtr<CDataUnknown> record) {
  m_refs[(valueId - kFirstRef) / 16] = std::move(record);
  CDesignChanges::Note();
}

XPtr<CDataUnknown> CDesignItem::ProjectRecord(LONG classId, LONG key) {
  XPtr<XDataUnknown> found;
  auto* project = m_pFactory ? XCast<CDataUnknown>(m_pFactory->GetProjectObject()) : nullptr;
  if (project) project->GetSubObject(classId, key, &found);
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(found.get()));
}

LONG CDesignItem::RecordKeyFor(XProperty& property, LONG classId, LONG bits) {
  if (!bits) return FindInOwner(&property, classId, nullptr);
  XPtr<XProperty> part;
  if (!property.Duplicate(&part)) return -1;
  part->SetMembers(bits);
  return FindInOwner(part.get(), classId, nullptr);
}

bool CDesignItem::fitsListKey(LONG kind) const {
  const bool reading = m_pFactory && m_pFactory->IsSuspended() && !m_pFactory->IsReplaying();
  return !reading || !m_pOwner || m_pOwner->GetClassId() != kDesignListClass || m_key == kind;
}

bool CDesignItem::inOrdinaryList() const {
  return m_pOwner && m_pOwner->GetClassId() == kDesignListClass && const_cast<CDesignItem*>(this)->GetClassId() == kDesignItemClass;
}

// Items directly under the project announce themselves, the looks of a chart rule through the rule;
// the other places come with their owners.
void CDesignItem::notifyDesignChange() {
  if (!m_pFactory || !m_pOwner) return;
  if (m_pOwner->GetClassId() == kProjectClass) return m_pFactory->NotifyChanged(this, kDesignChanged);
  for (CDataUnknown* above = m_pOwner; above; above = above->GetOwner())
    if (above->GetClassId() == kClampingItemClass) return m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(above), kDesignChanged);
}

bool CDesignItem::Attach() {
  DataChangeGuard guard(this);
  return CDataTNamed::Attach();
}

void CDesignItem::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying() && m_pOwner && m_pOwner->GetClassId() == kProjectClass) {
    const XPlacePair pair{this, nullptr};
    m_pOwner->SetValueById(kPlaceBefore, &pair, GetClassId());
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CDesignItem::EnumRefs(XAction* visitor) {
  for (auto& ref : m_refs)
    if (ref) visitor->VisitRef(static_cast<XDataUnknown*>(ref.get()));
  if (m_held) CDesignKindTable::WriteRefs(*this, visitor);
}

void CDesignItem::EnumValues(XAction* visitor) {
  const LONG kind = Kind();
  // An item without a kind says so: read, it would otherwise keep the kind it was made with.
  if (!m_held) return visitor->VisitValue(kKindId, &kind, 0);
  const LONG mask = m_held->GetMembers();
  visitor->VisitValue(kKindId, &kind, 0);
  visitor->VisitValue(kMaskId, &mask, 0);
  CDesignKindTable::WriteValues(*this, visitor);
}

void CDesignItem::Recache(XRecache* recache) {
  for (auto& ref : m_refs)
    if (RemapHeld(ref, recache)) CDesignChanges::Note();
  auto* profileItem = Kind() == XP_PROFILE_ITEM ? dynamic_cast<CProfileItemStyle*>(m_held.get()) : nullptr;
  if (!profileItem || !recache) return;
  for (XPtr<XObj>* icon : {std::addressof(profileItem->iconBefore), std::addressof(profileItem->iconAfter)}) {
    auto* picture = dynamic_cast<XDataUnknown*>(icon->get());
    if (!picture || picture->GetClassId() != kPictureUrlClass) continue;  // a field stays
    if (XDataUnknown* mapped = recache->Recache(picture)) *icon = XPtr<XObj>(static_cast<XObj*>(mapped));
  }
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDesignItem, vlx::kDesignItemClass> g_designItemCreator;
}

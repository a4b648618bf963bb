#include "objects/core/CDataUnknown.h"

#include <algorithm>
#include <vector>

#include "objects/core/CKeepAliveMap.h"
#include "objects/core/DataWalk.h"
#include "vlx/XAccessFilter.h"
#include "vlx/XCast.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace vlx {

CDataUnknown::CDataUnknown(CDataUnknown* owner, LONG key)
    : m_key(key), m_pOwner(owner), m_pFactory(owner ? owner->m_pFactory : nullptr), m_state(kInitialState) {}

CDataUnknown::~CDataUnknown() { unpark(); }

void CDataUnknown::OnFinalRelease() {
  if (!(m_state & kReleased)) OnLastRelease();
}

DWORD CDataUnknown::GetOnDemand() { return m_state & kOnDemandMask; }

void CDataUnknown::SetOnDemand(DWORD mask) { m_state = (m_state & ~kOnDemandMask) | (mask & kOnDemandMask); }

LONG CDataUnknown::GetClassId() { return -1; }

void CDataUnknown::DoEnum(XAction* iterator) {
  if (iterator) Enumerate(iterator);
}

void CDataUnknown::EnumerateChildren(XAction* visitor) { Enumerate(visitor); }

void CDataUnknown::OnLastRelease() { m_state |= kReleased; }

bool CDataUnknown::ReadProp(XProperty* property, LONG) {
  if (property) property->SetMembers(0);
  return false;
}

void CDataUnknown::WriteProp(XProperty*) {}

bool CDataUnknown::GetValue(XVariant& value) {
  value.Reset();
  return false;
}

void CDataUnknown::SetValue(const XVariant&) {}

bool CDataUnknown::EnumRelated(LONG, XIterator** out) {
  XPtr<XIterator> none(new CStdListIterator);
  return XObjCopyRef(none.get(), out);
}

bool CDataUnknown::FindRelated(LONG, LONG, XDataUnknown** out) { return XNoInterface(out); }

LONG CDataUnknown::SetValueById(LONG, const void*, LONG) { return 0; }

void CDataUnknown::SetRecordById(LONG valueId, XDataUnknown* record) {
  const LONG key = record ? record->GetKey() : -1;
  SetValueById(valueId, &key, 0);
}

void CDataUnknown::AcceptKeyValue(LONG) {}

bool CDataUnknown::Attach() {
  m_state = (m_state & ~(kDeleted | kEntered)) | kEntered;
  // Dropped only when the owner has answered: the entry may be all that keeps the owner alive.
  const CKeepAliveMap::Ancestors parked = unpark();
  if (m_pOwner && !m_pOwner->AcceptChild(this)) {
    DropKey();  // gives back what the object's own attaching bound before its owner answered
    m_state |= kDeleted;
    Detach();
    return false;
  }
  if (m_pFactory) {
    m_pFactory->RegisterKey(GetClassId(), GetKey());
    if (GetKey64() != kNoKey64) m_pFactory->AddToKeyIndex(this);
  }
  m_state |= kAttached;
  return true;
}

void CDataUnknown::DropKey() { removeFromKeyIndex(); }

bool CDataUnknown::AcceptChild(CDataUnknown*) { return false; }

void CDataUnknown::ChildRemoved(CDataUnknown*) {}

void CDataUnknown::OnWatchedDeleted(XDataUnknown*) {}

void CDataUnknown::OnWatchedCreated(XDataUnknown*) {}

bool CDataUnknown::GetProp(LONG variant, XProperty* property) { return ReadProp(property, variant); }

void CDataUnknown::GetProps(LONG variant, IXPropAnalyzer* receiver, IXPropSelector* selector) {
  if (!receiver) return;
  const EXProperty* ids = nullptr;
  const LONG count = GetPropIds(&ids);
  for (LONG i = 0; i < count; ++i) {
    if (selector && !selector->hasPropId(ids[i])) continue;
    XPtr<XProperty> property;
    if (!XCreateProp(&property, ids[i])) continue;
    if (GetProp(variant, property.get()) && (!selector || selector->preAnalyze(property.get())))
      receiver->analyze(property.get());
  }
}

LONG CDataUnknown::GetPropIds(const EXProperty** ids) {
  if (ids) *ids = nullptr;
  return 0;
}

LONGLONG CDataUnknown::GetKey64() { return kNoKey64; }

XProject* CDataUnknown::GetProject() { return m_pFactory ? m_pFactory->GetProject() : nullptr; }

bool CDataUnknown::GetValue(XVariant* value) {
  LoadOnDemand(kOnDemandValues);
  return value && GetValue(*value);
}

DWORD CDataUnknown::SetMarks(DWORD mask, bool on) {
  const DWORD marks = mask & kMarksMask;
  m_state = on ? m_state | marks : m_state & ~marks;
  return m_state & marks;
}

DWORD CDataUnknown::GetMarks() { return m_state & kMarksMask; }

void CDataUnknown::forAllData(XDataAction* action) { ForAllData(this, action); }

void CDataUnknown::Detach() {
  XPtr<CDataUnknown> keep(this);  // the owner may drop the last other reference
  m_state &= ~kAttached;
  if (!(m_state & kDeleted)) {
    if (m_state & kEntered) DropKey();
    m_state |= kDeleted;
    if (m_pOwner) m_pOwner->ChildRemoved(this);
  } else if (m_state & kEntered) {
    m_state &= ~kEntered;
    park();
  }
}

void CDataUnknown::ChangeKey(LONGLONG newKey, LONGLONG* place) {
  removeFromKeyIndex();
  *place = newKey;
  if (m_pFactory && GetKey64() != kNoKey64) m_pFactory->AddToKeyIndex(this);
}

bool CDataUnknown::GetSubObject(LONG classId, LONG key, XDataUnknown** out) {
  LoadOnDemand(kOnDemandChildren);
  if (out) return FindRelated(classId, key, out);
  XPtr<XDataUnknown> dropped;
  return FindRelated(classId, key, &dropped);
}

bool CDataUnknown::GetSubObjects(LONG classId, XIterator** out) {
  LoadOnDemand(kOnDemandChildren);
  if (out) return EnumRelated(classId, out);
  XPtr<XIterator> dropped;
  return EnumRelated(classId, &dropped);
}

LONG CDataUnknown::FindInOwner(XProperty* property, LONG classId, XDataUnknown** out) {
  XDataUnknown* record = m_pFactory ? m_pFactory->GetCached(property, classId) : nullptr;
  XObjCopyRef(record, out);
  return record ? record->GetKey() : -1;
}

void CDataUnknown::ApplyProp(XProperty* property, XObject* source, LONG valueId, LONG classId, LONG mask) {
  const LONG have = property ? property->GetMembers() : 0;
  if (!(mask & have)) return;
  XPtr<XProperty> made;  // the property completed from the source, when it leaves members unset
  if (const LONG missing = mask & ~have) {
    if (!XCreateProp(&made, property->GetPropId())) return;
    made->SetMembers(missing);
    if (source) {
      XVariant value;
      value.SetObject(made.get());
      source->GetValue(&value);
    }
    made->CompleteFrom(*property, 0);
  }
  XPtr<XDataUnknown> record;
  FindInOwner(made ? made.get() : property, classId, &record);
  SetRecordById(valueId, record.get());
}

void CDataUnknown::CallWriteProp(XProperty* property) {
  LoadOnDemand(kOnDemandValues);
  WriteProp(property);
}

void CDataUnknown::CallSetValue(const XVariant& value) {
  LoadOnDemand(kOnDemandValues);
  SetValue(value);
}

void CDataUnknown::LoadOnDemand(DWORD part) {
  if (!(m_state & part) || !m_pFactory) return;
  if (XAccessFilter* filter = m_pFactory->GetAccessFilter()) filter->GetAccess(this, part);
}

// The chain from the owner up to the project's own data object (which is not included).
void CDataUnknown::park() {
  if (m_state & kNeverParked) return;
  XDataUnknown* const top = m_pFactory ? m_pFactory->GetProjectObject() : nullptr;
  CKeepAliveMap::Store(this, CKeepAliveMap::ChainAbove(this, top));
}

CKeepAliveMap::Ancestors CDataUnknown::unpark() {
  if (m_state & kNeverParked) {
    m_state &= ~kNeverParked;
    return {};
  }
  return CKeepAliveMap::Take(this);
}

void CDataUnknown::removeFromKeyIndex() {
  if (m_pFactory && GetKey64() != kNoKey64) m_pFactory->RemoveFromKeyIndex(this);
}

}  // namespace vlx

DataUseGuard::DataUseGuard(vlx::CDataUnknown* object) : m_object(object) {
  if (m_object) m_object->RefCount().fetch_add(1);
}

DataUseGuard::~DataUseGuard() {
  if (m_object) m_object->RefCount().fetch_sub(1);
}

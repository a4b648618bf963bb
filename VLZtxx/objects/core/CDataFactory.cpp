#include "objects/core/CDataFactory.h"

#include <utility>

#include "VLZtxx/ClassIds.h"

#include "VLZtsm/CAccessFilter.h"
#include "vlx/XCast.h"

namespace vlx {
namespace {

// Raises the factory's suspend and nesting counters for a scope.
class CSilentScope {
public:
  explicit CSilentScope(CDataFactory* factory) : m_factory(factory) { m_factory->SuspendNotifications(); }
  ~CSilentScope() { m_factory->ResumeNotifications(); }
  CSilentScope(const CSilentScope&) = delete;
  CSilentScope& operator=(const CSilentScope&) = delete;

private:
  CDataFactory* const m_factory;
};

}  // namespace

CDataFactory::CDataFactory(XIFHolder* holder) : m_holder(holder) {
  if (XCreateAccessFilter(&m_filter, this) != 0) m_status = kStatusNoFilter;
}

CDataFactory::~CDataFactory() = default;

CDataUnknown* CDataFactory::Own(XDataUnknown* object) {
  auto* data = XCast<CDataUnknown>(object);
  return data && data->GetFactory() == this ? data : nullptr;
}

XDataUnknown* CDataFactory::GetOrCreate(XDataUnknown* owner, LONG classId, LONG key, bool create) {
  CSilentScope silent(this);
  auto* ownerData = XCast<CDataUnknown>(owner);
  if (!ownerData) return nullptr;
  XPtr<XDataUnknown> found;
  if (ownerData->GetSubObject(classId, key, &found)) return found.get();  // the owner keeps it
  return create ? Create(owner, classId, key, nullptr) : nullptr;
}

LONG CDataFactory::SetValueSilently(XDataUnknown* object, LONG valueId, const void* data, LONG length) {
  CSilentScope silent(this);
  if (auto* target = XCast<CDataUnknown>(object)) target->SetValueById(valueId, data, length);
  return m_status;
}

XDataUnknown* CDataFactory::GetProjectObject() { return GetOrCreate(GetFactoryData(), kProjectClass, 0, false); }

CDataUnknown* CDataFactory::FindOwnChild(LONG classId, LONG key) {
  auto* const project = XCast<CDataUnknown>(GetProjectObject());
  XPtr<XDataUnknown> found;
  return project && project->GetSubObject(classId, key, &found) ? XCast<CDataUnknown>(found.get()) : nullptr;
}

bool CDataFactory::Collides(CDataUnknown* object) {
  CDataUnknown* const owner = object->GetOwner();
  XPtr<XDataUnknown> held;
  return owner && owner->GetSubObject(object->GetClassId(), object->GetKey(), &held) && held &&
         held.get() != static_cast<XDataUnknown*>(object);
}

XDataUnknown* CDataFactory::Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) {
  if (!existing) return createNew(Own(owner), classId, key, EKeyCheck::kAsk);
  const XPtr<XDataUnknown> keep(existing);
  return enter(Own(existing), existing, true);
}

CDataUnknown* CDataFactory::CreateChild(CDataUnknown* owner, LONG classId, LONG key, EKeyCheck check) {
  return createNew(owner && owner->GetFactory() == this ? owner : nullptr, classId, key, check);
}

CDataUnknown* CDataFactory::createNew(CDataUnknown* owner, LONG classId, LONG key, EKeyCheck check) {
  XPtr<CDataUnknown> made;
  bool cached = false;
  if (owner) {
    if (owner == GetFactoryData()) {
      XPtr<XDataUnknown> record;
      record.Attach(CreateCachedRecord(classId, key));
      made = XPtr<CDataUnknown>(XCast<CDataUnknown>(record.get()));
      cached = record;
    }
    if (!cached) made = MakeByClassId(owner, classId, key);
  }
  CDataUnknown* const object = made && made->GetFactory() == this ? made.get() : nullptr;
  // What the caller asked for is what the owner would be asked again, unless the cache made the
  // object or the creator made it of another owner, class or key.
  const bool askOwner = check == EKeyCheck::kAsk || cached || !object || object->GetOwner() != owner ||
                        object->GetClassId() != classId || object->GetKey() != key;
  return enter(object, nullptr, askOwner) ? object : nullptr;
}

XDataUnknown* CDataFactory::enter(CDataUnknown* object, XDataUnknown* existing, bool askOwner) {
  if (!object) {
    FailUnlessSuspended();
    return existing;  // one of another project is handed back as it came
  }
  // A live object is restored only once, and a key the owner holds is never given twice.
  if (!object->IsDeleted() || (askOwner && Collides(object))) {
    FailUnlessSuspended();
    return nullptr;
  }
  // An owner may take a child without keeping it (a layout's own templates): once the references
  // held here and by the caller go, nothing would hold it, so it leaves again.
  const LONG heldBefore = object->ReferenceCount();
  attach(object);
  if (!object->IsNotAttached() && object->ReferenceCount() <= heldBefore) NotifyDeleted(object);
  if (object->IsDeleted() || object->IsNotAttached()) {  // the owner refused it or did not keep it
    FailUnlessSuspended();
    return nullptr;
  }
  SendCreatedNotice(object);
  return object;  // its lasting reference is its owner's
}

void CDataFactory::Delete(XDataUnknown* object) {
  CDataUnknown* const data = Own(object);
  if (!data || data->IsDeleted()) {
    SetStatus(kStatusFailed, false);
    return;
  }
  XPtr<XDataUnknown> keep(object);
  SendDeletedNotice(object);
  NotifyDeleted(object);
}

void CDataFactory::SetStatus(LONG code, bool force) {
  if (force || m_status == 0) m_status = code;
}

void CDataFactory::FailUnlessSuspended() {
  if (!IsSuspended()) SetStatus(kStatusFailed, false);
}

void CDataFactory::NotifyCreated(XDataUnknown* object) {
  const XPtr<XDataUnknown> keep(object);
  if (CDataUnknown* const data = Own(object)) attach(data);
}

void CDataFactory::attach(CDataUnknown* data) {
  XDataUnknown* const object = data;
  if (!data->Attach() || IsSuspended()) return;
  OnCreated(object);
  OnEvent(object, kEventCreated, nullptr, 0);
}

void CDataFactory::NotifyDeleted(XDataUnknown* object) {
  CDataUnknown* const data = Own(object);
  if (!data) return;
  XPtr<XDataUnknown> keep(object);
  const bool announce = !data->IsDeleted() && !IsSuspended();
  if (announce) OnDeleted(object);
  std::vector<XPtr<XDataUnknown>> released;
  std::vector<XPtr<XDataUnknown>>* const outer = std::exchange(m_released, &released);
  data->Detach();
  m_released = outer;
  if (announce) OnEvent(object, kEventDeleted, nullptr, 0);
  for (const XPtr<XDataUnknown>& each : released)
    if (!Own(each.get())->IsDeleted()) NotifyDeleted(each.get());
}

void CDataFactory::NotifyReleased(XDataUnknown* object) {
  if (!m_released) return NotifyDeleted(object);
  if (Own(object)) m_released->emplace_back(object);
}

// The caller holds the object, and noting a change lets go of nothing.
void CDataFactory::NotifyChanged(XDataUnknown* object, DWORD mask) {
  if (!IsSuspended()) OnPropChanged(object, mask);
}

void CDataFactory::SuspendNotifications() {
  ++m_suspended;
  ++m_nested;
}

void CDataFactory::ResumeNotifications() {
  --m_suspended;
  --m_nested;
}

void CDataFactory::SendCreatedNotice(XDataUnknown* object) {
  if (!IsWatchedClass(object->GetClassId(), true)) return;
  CNotifyCreated notify(GetProjectObject(), object);
  ForEachWatchRecord(object->GetClassId(), true, [&](const CWatchRecord& record) { notify.Walk(record); });
}

void CDataFactory::SendDeletedNotice(XDataUnknown* object) {
  if (!IsWatchedClass(object->GetClassId(), false)) return;
  CNotifyDeleted notify(GetProjectObject(), object);
  ForEachWatchRecord(object->GetClassId(), false, [&](const CWatchRecord& record) { notify.Walk(record); });
}

void CDataFactory::ForEachOnPath(const CWatchRecord& record, CNotifyPF::Function function, LPARAM value) {
  CNotifyPF notify(GetProjectObject(), function, value);
  notify.Walk(record);
}

}  // namespace vlx

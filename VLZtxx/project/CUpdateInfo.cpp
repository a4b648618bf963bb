#include "project/CUpdateInfo.h"
#include "VLZtxx/ClassIds.h"

#include <algorithm>

#include "vlx/XIterator.h"

namespace vlx {

namespace {

constexpr DWORD kCreatedMask = 1;
constexpr DWORD kDeletedMask = 2;
// A mask for which no set exists: its enumeration is always empty.
constexpr DWORD kNoSetMask = 8;

// Classes whose created objects are listed; the deleted list adds connectors (-38).
constexpr LONG kTrackedCreated[] = {-8, -9, -10, -11, -12, -14, -15, -16, -17, -18, -36, -39, -41, -42, -43, 4020};

XIterator* handOut(CStdListIterator* list, XIterator** out) {
  list->Restart();
  XObjCopyRef(static_cast<XIterator*>(list), out);
  return list;
}

}  // namespace

CUpdateInfo::CUpdateInfo(XOwner& owner) : m_owner(owner) {
  for (LONG cls : kTrackedCreated) {
    m_created[cls];
    m_deleted[cls];
  }
  m_deleted[kConnectorClass];
}

CUpdateInfo::~CUpdateInfo() { empty(); }

DWORD CUpdateInfo::FlagsOf(XDataUnknown* object) const {
  const auto table = m_objects.find(object->GetClassId());
  if (table == m_objects.end()) return 0;
  const auto entry = table->second.objects.find(object);
  return entry == table->second.objects.end() ? 0 : entry->second.mask;
}

DWORD CUpdateInfo::GetObjectFlags(XObj* object) {
  XPtr<XObject> chartObject(object);
  if (!chartObject || chartObject->GetProject() != GetProject()) return 0;
  XPtr<XDataUnknown> data(object);
  return data ? FlagsOf(data.get()) : 0;
}

bool CUpdateInfo::EnumChanged(DWORD mask, LONG classId, XIterator** objects) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  if (mask == kCreatedMask || mask == kDeletedMask) {
    const auto& sets = mask == kCreatedMask ? m_created : m_deleted;
    const auto set = sets.find(classId);
    if (set != sets.end())
      for (const auto& [object, held] : set->second) list->push_back(static_cast<XObj*>(object));
  } else if (mask != kNoSetMask) {
    const auto table = m_objects.find(classId);
    if (table == m_objects.end() || !table->second.touched) return XNoInterface(objects);
    for (const auto& [object, entry] : table->second.objects)
      if (entry.mask & mask) list->push_back(static_cast<XObj*>(object));
  }
  handOut(list, objects);
  return true;
}

bool CUpdateInfo::GetTypeChanges(std::map<XObj*, CTypeChange*>& changes) {
  for (auto& [key, entry] : m_typeChanges) changes[key] = entry.record.get();
  return !changes.empty();
}

double* CUpdateInfo::GetArea(double area[4]) {
  std::copy(m_area, m_area + 4, area);
  return area;
}

void CUpdateInfo::AddObjectFlags(XDataUnknown* object, DWORD mask) {
  if (!object) return;
  if (object == m_last.object) {
    m_last.entry->mask |= mask;
    *m_last.classFlags |= mask;
    return;
  }
  const LONG cls = object->GetClassId();
  DWORD& classFlags = m_classFlags[cls];
  classFlags |= mask;
  if (cls == kProjectClass) return;
  ObjectTable& table = touch(cls);
  auto entry = table.find(object);
  if (entry == table.end()) entry = table.emplace(object, Entry{XPtr<XDataUnknown>(object), mask}).first;
  else entry->second.mask |= mask;
  m_last = Last{object, &entry->second, &classFlags};
}

void CUpdateInfo::SetObjectFlags(XDataUnknown* object, DWORD mask) {
  if (!object) return;
  const LONG cls = object->GetClassId();
  if (cls != kProjectClass) {
    ObjectTable& table = touch(cls);
    const auto entry = table.find(object);
    if (entry == table.end()) {
      if (mask) table.emplace(object, Entry{XPtr<XDataUnknown>(object), mask});
    } else {
      if (!(mask & kCreatedMask)) m_created[cls].erase(object);
      if (!(mask & kDeletedMask)) m_deleted[cls].erase(object);
      if (!mask) {
        if (object == m_last.object) forgetLast();
        table.erase(entry);
        return;
      }
      entry->second.mask = mask;
    }
  }
  m_classFlags[cls] |= mask;
}

CUpdateInfo::ObjectTable& CUpdateInfo::touch(LONG classId) {
  ClassTable& table = m_objects[classId];
  table.touched = true;
  return table.objects;
}

void CUpdateInfo::addToSet(std::map<LONG, ObjectSet>& sets, XDataUnknown* object, DWORD mask) {
  if (!object) return;
  const auto set = sets.find(object->GetClassId());
  if (set == sets.end()) return;
  AddObjectFlags(object, mask);
  set->second.emplace(object, XPtr<XDataUnknown>(object));
}

void CUpdateInfo::AddCreated(XDataUnknown* object) { addToSet(m_created, object, kCreatedMask); }

void CUpdateInfo::AddDeleted(XDataUnknown* object) { addToSet(m_deleted, object, kDeletedMask); }

void CUpdateInfo::Close() { m_owner.OnDescriptionClosed(); }

void CUpdateInfo::Start(LPARAM source, LONG hint) {
  m_hint = hint;
  m_source = source;
  std::fill(m_area, m_area + 4, 0.0);
  m_nothingToReport = true;
}

void CUpdateInfo::JoinNested(LPARAM source, LONG hint) {
  SetHint(hint, false);
  if (m_source == 0) m_source = source;
}

void CUpdateInfo::SetHint(LONG hint, bool replace) {
  if (replace || m_hint == 0) m_hint = hint;
  else if (hint != 0) m_hint = std::min(m_hint, hint);
}

std::vector<std::pair<XDataUnknown*, DWORD>> CUpdateInfo::GetClassObjects(LONG classId) const {
  std::vector<std::pair<XDataUnknown*, DWORD>> objects;
  const auto table = m_objects.find(classId);
  if (table == m_objects.end()) return objects;
  objects.reserve(table->second.objects.size());
  for (const auto& [object, entry] : table->second.objects) objects.emplace_back(object, entry.mask);
  return objects;
}

CTypeChange& CUpdateInfo::RecordTypeChange(XObj* fieldDef, const XVariant& oldValue) {
  auto found = m_typeChanges.find(fieldDef);
  if (found == m_typeChanges.end())
    found = m_typeChanges
                .emplace(fieldDef, TypeChangeEntry{XPtr<XObj>(fieldDef), std::make_unique<CTypeChange>(oldValue)})
                .first;
  return *found->second.record;
}

void CUpdateInfo::empty() {
  forgetLast();
  // Taken out first: releasing an object may run code that records into the description.
  auto typeChanges = std::move(m_typeChanges);
  m_typeChanges.clear();
  for (auto& [key, entry] : typeChanges) entry.record->Reset();
  typeChanges.clear();
  for (auto* sets : {&m_created, &m_deleted})
    for (auto& [cls, set] : *sets)
      if (!set.empty()) ObjectSet().swap(set);
  std::vector<ObjectTable> objects;
  objects.reserve(m_objects.size());
  for (auto& [cls, table] : m_objects) {
    if (!table.objects.empty()) objects.push_back(std::move(table.objects));
    table.objects.clear();
    table.touched = false;
  }
  objects.clear();
  for (auto& [cls, mask] : m_classFlags) mask = 0;
}

void CUpdateInfo::Clear() {
  empty();
  m_owner.OnDescriptionCleared();
}

}  // namespace vlx

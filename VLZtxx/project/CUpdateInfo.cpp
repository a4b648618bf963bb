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

// Past this many entries a class's table keeps an index of them.
constexpr size_t kIndexedFrom = 16;

bool Tracked(LONG classId) { return std::find(std::begin(kTrackedCreated), std::end(kTrackedCreated), classId) != std::end(kTrackedCreated); }

XIterator* handOut(CStdListIterator* list, XIterator** out) {
  list->Restart();
  XObjCopyRef(static_cast<XIterator*>(list), out);
  return list;
}

void ListInObjectOrder(std::vector<XDataUnknown*> objects, CStdListIterator& list) {
  std::sort(objects.begin(), objects.end());
  for (XDataUnknown* object : objects) list.push_back(static_cast<XObj*>(object));
}

}  // namespace

CUpdateInfo::Entry* CUpdateInfo::ClassTable::find(XDataUnknown* object) {
  if (index.size()) {
    const size_t* found = index.find(object);
    return found ? &entries[*found] : nullptr;
  }
  for (Entry& entry : entries)
    if (entry.key == object) return &entry;
  return nullptr;
}

CUpdateInfo::Entry& CUpdateInfo::ClassTable::add(XDataUnknown* object, DWORD mask) {
  entries.push_back(Entry{object, XPtr<XDataUnknown>(object), mask});
  if (index.size()) *index.emplace(object).first = entries.size() - 1;
  else if (entries.size() == kIndexedFrom)
    for (size_t place = 0; place < entries.size(); ++place) *index.emplace(entries[place].key).first = place;
  return entries.back();
}

// The last entry takes the erased one's place; the object is released once the table is whole.
void CUpdateInfo::ClassTable::erase(Entry& entry) {
  const XPtr<XDataUnknown> released = std::move(entry.object);
  const size_t place = static_cast<size_t>(&entry - entries.data());
  if (index.size()) index.erase(entry.key);
  if (place + 1 != entries.size()) {
    entries[place] = std::move(entries.back());
    if (index.size()) *index.emplace(entries[place].key).first = place;
  }
  entries.pop_back();
}

CUpdateInfo::CUpdateInfo(XOwner& owner) : m_owner(owner) {}

CUpdateInfo::~CUpdateInfo() { empty(); }

CUpdateInfo::ClassTable* CUpdateInfo::findTable(LONG classId) const {
  const Recent& recent = m_recent[recentPlace(classId)];
  if (recent.table && recent.classId == classId) return recent.table;
  const auto found = m_objects.find(classId);
  return found == m_objects.end() ? nullptr : const_cast<ClassTable*>(&found->second);
}

CUpdateInfo::ClassTable& CUpdateInfo::lookUp(LONG classId) {
  const auto [found, made] = m_objects.try_emplace(classId);
  ClassTable& table = found->second;
  if (made) {
    table.classFlags = &m_classFlags[classId];
    table.tracksCreated = Tracked(classId);
    table.tracksDeleted = table.tracksCreated || classId == kConnectorClass;
  }
  m_recent[recentPlace(classId)] = Recent{classId, &table};
  return table;
}

CUpdateInfo::ClassTable& CUpdateInfo::touch(LONG classId) {
  ClassTable& found = table(classId);
  if (!found.touched) m_touched.push_back(&found);
  found.touched = true;
  return found;
}

DWORD CUpdateInfo::FlagsOf(XDataUnknown* object) const {
  ClassTable* table = findTable(object->GetClassId());
  const Entry* entry = table ? table->find(object) : nullptr;
  return entry ? entry->mask : 0;
}

DWORD CUpdateInfo::GetObjectFlags(XObj* object) {
  XPtr<XObject> chartObject(object);
  if (!chartObject || chartObject->GetProject() != GetProject()) return 0;
  XPtr<XDataUnknown> data(object);
  return data ? FlagsOf(data.get()) : 0;
}

bool CUpdateInfo::EnumChanged(DWORD mask, LONG classId, XIterator** objects) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  ClassTable* table = findTable(classId);
  std::vector<XDataUnknown*> listed;
  if (mask == kCreatedMask || mask == kDeletedMask) {
    const bool created = mask == kCreatedMask;
    if (table && (created ? table->tracksCreated : table->tracksDeleted))
      for (const auto& object : created ? table->created : table->deleted) listed.push_back(object.get());
  } else if (mask != kNoSetMask) {
    if (!table || !table->touched) return XNoInterface(objects);
    for (const Entry& entry : table->entries)
      if (entry.mask & mask) listed.push_back(entry.key);
  }
  ListInObjectOrder(std::move(listed), *list);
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
    m_last.table->entries[m_last.place].mask |= mask;
    *m_last.table->classFlags |= mask;
    return;
  }
  const LONG cls = object->GetClassId();
  if (cls == kProjectClass) {
    apartFlags(cls) |= mask;
    return;
  }
  ClassTable& table = touch(cls);
  *table.classFlags |= mask;
  Entry* entry = table.find(object);
  if (entry) entry->mask |= mask;
  else entry = &table.add(object, mask);
  m_last = Last{object, &table, static_cast<size_t>(entry - table.entries.data())};
}

void CUpdateInfo::leaveSet(std::vector<XPtr<XDataUnknown>>& set, Entry& entry, bool& listed) {
  if (!listed) return;
  listed = false;
  const auto found = std::find_if(set.begin(), set.end(), [&](const XPtr<XDataUnknown>& held) { return held.get() == entry.key; });
  if (found != set.end()) set.erase(found);
}

void CUpdateInfo::SetObjectFlags(XDataUnknown* object, DWORD mask) {
  if (!object) return;
  const LONG cls = object->GetClassId();
  if (cls != kProjectClass) {
    ClassTable& table = touch(cls);
    Entry* entry = table.find(object);
    if (!entry) {
      if (mask) table.add(object, mask);
    } else {
      // Leaving a set makes the class keep that set from then on, as it lists any object later.
      if (!(mask & kCreatedMask)) table.tracksCreated = true, leaveSet(table.created, *entry, entry->created);
      if (!(mask & kDeletedMask)) table.tracksDeleted = true, leaveSet(table.deleted, *entry, entry->deleted);
      if (!mask) {
        forgetLast();
        table.erase(*entry);
        return;
      }
      entry->mask = mask;
    }
    *table.classFlags |= mask;
    return;
  }
  apartFlags(cls) |= mask;
}

void CUpdateInfo::addToSet(bool created, XDataUnknown* object, DWORD mask) {
  if (!object) return;
  ClassTable& found = table(object->GetClassId());
  if (!(created ? found.tracksCreated : found.tracksDeleted)) return;
  AddObjectFlags(object, mask);
  if (m_last.object != object) return;
  Entry& entry = m_last.table->entries[m_last.place];
  bool& listed = created ? entry.created : entry.deleted;
  if (listed) return;
  listed = true;
  (created ? found.created : found.deleted).emplace_back(object);
}

void CUpdateInfo::AddCreated(XDataUnknown* object) { addToSet(true, object, kCreatedMask); }

void CUpdateInfo::AddDeleted(XDataUnknown* object) { addToSet(false, object, kDeletedMask); }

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

CUpdateInfo::ClassObjects CUpdateInfo::GetClassObjects(LONG classId) const {
  const ClassTable* table = findTable(classId);
  ClassObjects objects(table ? table->entries.size() : 0);
  auto* out = objects.begin();
  if (table)
    for (const Entry& entry : table->entries) *out++ = {entry.key, entry.mask};
  std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
  // The sets' references go first, then the entries'; releasing may record anew.
  std::vector<XPtr<XDataUnknown>> released = std::move(m_released);
  for (ClassTable* table : m_touched)
    for (auto* set : {&table->created, &table->deleted}) {
      for (auto& held : *set) released.push_back(std::move(held));
      set->clear();
    }
  for (ClassTable* table : m_touched) {
    for (Entry& entry : table->entries) released.push_back(std::move(entry.object));
    table->entries.clear();
    if (table->index.size()) table->index.clear();
    table->touched = false;
    *table->classFlags = 0;
  }
  m_touched.clear();
  released.clear();
  m_released = std::move(released);
  // What the releases recorded keeps its entries but no class mask.
  for (ClassTable* table : m_touched) *table->classFlags = 0;
  for (DWORD* flags : m_flaggedApart) *flags = 0;
  m_flaggedApart.clear();
}

void CUpdateInfo::Clear() {
  empty();
  m_owner.OnDescriptionCleared();
}

}  // namespace vlx

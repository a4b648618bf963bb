#include "project/CObjectRegistry.h"

#include <algorithm>

#include "VLZtxx/ClassIds.h"

namespace vlx {

namespace {

constexpr LONG kCategoryDefaultsId = -48;
constexpr LONG kDrawingDefaultsId = -36;

// The place of a class kept by id among those classes, or -1: constants, the format records in
// the order of their ids, the layout roots, the criteria.
int keyedPlace(LONG classId) {
  if (classId >= kConstantClass && classId <= kFormatLastClass) return static_cast<int>(classId - kConstantClass);
  if (classId == kLayoutRootClass) return kFormatLastClass - kConstantClass + 1;
  if (classId == kCriteriaClass) return kFormatLastClass - kConstantClass + 2;
  return -1;
}

// The place of a class kept in a list among those classes, or -1.
int listedPlace(LONG classId) {
  switch (classId) {
    case -18: return 0;
    case -17: return 1;
    case -16: return 2;
    case -15: return 3;
    case -14: return 4;
    case -12: return 5;
    case -11: return 6;
    case -10: return 7;
    case -35: return 8;
    default: return -1;
  }
}

void hold(CDataUnknown* object) { object->AddRef(); }

// Detaches a removed child (its second Detach) and drops the container's reference.
void letGo(CDataUnknown* child) {
  child->Detach();
  child->Release();
}

}  // namespace

CObjectRegistry::List* CObjectRegistry::ListOf(LONG classId) {
  const int place = listedPlace(classId);
  if (place < 0) return nullptr;
  List*& list = m_listed[static_cast<size_t>(place)];
  if (!list) list = &m_lists[classId];
  return list;
}

CObjectRegistry::Map* CObjectRegistry::MapOf(LONG classId) {
  static_assert(kFormatFirstClass == kConstantClass + 1 && kFormatLastClass - kConstantClass + 3 == kKeyedClasses);
  const int place = keyedPlace(classId);
  if (place < 0) return nullptr;
  Map*& map = m_keyedMaps[static_cast<size_t>(place)];
  if (!map) map = &m_maps[classId];
  return map;
}

CObjectRegistry::Map* CObjectRegistry::listedById(LONG classId) {
  const int place = listedPlace(classId);
  return place < 0 ? nullptr : &m_listsById[static_cast<size_t>(place)];
}

CDataUnknown** CObjectRegistry::slotOf(LONG classId, LONG id) {
  if (classId == kIndexClass && (id == -1 || id == -2)) return &m_builtInIndexes[id == -1 ? 0 : 1];
  if (classId != kDefaultsClass) return nullptr;
  if (id == kCategoryDefaultsId) return &m_fieldCtgDefaults;
  if (id == kDrawingDefaultsId) return &m_drawingDefaults;
  return nullptr;
}

CDataUnknown* CObjectRegistry::Find(LONG classId, LONG id) {
  if (CDataUnknown** slot = slotOf(classId, id)) return *slot;
  const Map* map = MapOf(classId);
  if (!map) map = listedById(classId);
  if (map) {
    const auto it = map->find(id);
    return it == map->end() ? nullptr : it->second;
  }
  return IsParameterClass(classId) ? FindPair(classId, id) : nullptr;
}

CDataUnknown* CObjectRegistry::FindPair(LONG classId, LONG id) const {
  const auto it = m_pairs.find({classId, id});
  return it == m_pairs.end() ? nullptr : it->second;
}

bool CObjectRegistry::Accept(CDataUnknown* child) {
  const LONG cls = child->GetClassId();
  const LONG id = child->GetKey();
  CDataUnknown** place = slotOf(cls, id);
  if (!place && cls == kDefaultsClass) return false;  // only the two defaults objects have a place
  if (!place) {
    if (Map* map = MapOf(cls)) place = &(*map)[id];
  }
  if (!place) {
    if (List* list = ListOf(cls)) {
      hold(child);
      list->push_back(child);
      listedById(cls)->emplace(id, child);
      return true;
    }
  }
  if (!place && IsParameterClass(cls)) place = &m_pairs[{cls, id}];
  if (!place) return false;
  hold(child);
  if (CDataUnknown* old = std::exchange(*place, child)) old->Release();
  return true;
}

void CObjectRegistry::Remove(CDataUnknown* child) {
  const LONG cls = child->GetClassId();
  const LONG id = child->GetKey();
  if (CDataUnknown** slot = slotOf(cls, id)) {
    if (*slot != child) return;
    *slot = nullptr;
    letGo(child);
  } else if (Map* map = MapOf(cls)) {
    const auto it = map->find(id);
    if (it == map->end() || it->second != child) return;
    map->erase(it);
    letGo(child);
  } else if (List* list = ListOf(cls)) {
    const auto count = std::count(list->begin(), list->end(), child);
    if (count == 0) return;
    list->remove(child);
    reindex(cls, id, child);
    child->Detach();
    for (auto i = count; i > 0; --i) child->Release();
  } else if (IsParameterClass(cls)) {
    const auto it = m_pairs.find({cls, id});
    if (it == m_pairs.end() || it->second != child) return;
    m_pairs.erase(it);
    letGo(child);
  }
}

// A removed object of the id index gives way to the next object of its id in the list.
void CObjectRegistry::reindex(LONG cls, LONG id, CDataUnknown* removed) {
  Map& byId = *listedById(cls);
  const auto it = byId.find(id);
  if (it == byId.end() || it->second != removed) return;
  byId.erase(it);
  const List& list = m_lists[cls];
  const auto next = std::find_if(list.begin(), list.end(), [&](CDataUnknown* item) { return item->GetKey() == id; });
  if (next != list.end()) byId.emplace(id, *next);
}

void CObjectRegistry::ReleaseAll() {
  // Taken out first: a released object may still reach the project while it goes.
  auto maps = std::move(m_maps);
  auto lists = std::move(m_lists);
  auto pairs = std::move(m_pairs);
  m_maps.clear();
  m_keyedMaps.fill(nullptr);
  m_lists.clear();
  m_listed.fill(nullptr);
  m_pairs.clear();
  for (Map& byId : m_listsById) byId.clear();
  for (auto& [cls, map] : maps)
    for (auto& [id, object] : map) object->Release();
  for (auto& [cls, list] : lists)
    for (CDataUnknown* object : list) object->Release();
  for (auto& [key, object] : pairs) object->Release();
  for (CDataUnknown** slot : {&m_builtInIndexes[0], &m_builtInIndexes[1], &m_fieldCtgDefaults, &m_drawingDefaults})
    if (CDataUnknown* object = std::exchange(*slot, nullptr)) object->Release();
}

bool CObjectRegistry::AddKey(LONGLONG key, XDataUnknown* object) {
  const auto [held, made] = m_keyIndex.emplace(key);
  if (made) *held = object;
  return made;
}

void CObjectRegistry::RemoveKey(LONGLONG key, XDataUnknown* object) {
  if (XDataUnknown* const* held = m_keyIndex.find(key); held && *held == object) m_keyIndex.erase(key);
}

XDataUnknown* CObjectRegistry::FindByKey64(LONGLONG key) const {
  XDataUnknown* const* held = m_keyIndex.find(key);
  return held ? *held : nullptr;
}

// The one of the lowest key, as a walk in key order meets it first.
XDataUnknown* CObjectRegistry::FirstOfClass(LONG classId, XDataUnknown* except) const {
  XDataUnknown* first = nullptr;
  LONGLONG firstKey = 0;
  m_keyIndex.forEach([&](LONGLONG key, XDataUnknown* object) {
    if (object == except || object->GetClassId() != classId || (first && key >= firstKey)) return;
    first = object;
    firstKey = key;
  });
  return first;
}

size_t CObjectRegistry::CountKeysOf(LONG keyClass) const {
  size_t count = 0;
  m_keyIndex.forEach([&](LONGLONG key, XDataUnknown*) { count += static_cast<LONG>(key >> 32) == keyClass ? 1 : 0; });
  return count;
}

}  // namespace vlx

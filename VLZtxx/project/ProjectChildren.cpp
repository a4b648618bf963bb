// The project's containers: which class lives where, and how children are found, accepted and
// removed.
#include <algorithm>
#include <vector>

#include "project/CProject.h"
#include "VLZtxx/ClassIds.h"

namespace vlx {

namespace {

constexpr LONG kCategoryDefaultsId = -48;
constexpr LONG kDrawingDefaultsId = -36;
constexpr LONG kLinkCurrent = -68;
constexpr DWORD kKeyFieldsChanged = 0x8000;

// Format records, kept by id.
bool isFormatClass(LONG classId) {
  return (classId >= kFormatFirstClass && classId <= kFormatLastClass) || classId == kLayoutRootClass;
}

bool isListClass(LONG classId) {
  switch (classId) {
    case -18:
    case -17:
    case -16:
    case -15:
    case -14:
    case -12:
    case -11:
    case -10:
    case -35: return true;
    default: return false;
  }
}

void hold(CDataUnknown* object) { object->AddRef(); }

// Detaches a removed child (its second Detach) and drops the container's reference.
void letGo(CDataUnknown* child) {
  child->Detach();
  child->Release();
}

}  // namespace


CProject::List* CProject::listOf(LONG classId) {
  return isListClass(classId) ? &m_lists[classId] : nullptr;
}

CProject::Map* CProject::mapOf(LONG classId) {
  const bool keyed = isFormatClass(classId) || classId == kConstantClass || classId == kCriteriaClass;
  return keyed ? &m_maps[classId] : nullptr;
}

CDataUnknown** CProject::slotOf(LONG classId, LONG id) {
  if (classId == kIndexClass && (id == -1 || id == -2)) return &m_builtInIndexes[id == -1 ? 0 : 1];
  if (classId != kDefaultsClass) return nullptr;
  if (id == kCategoryDefaultsId) return &m_fieldCtgDefaults;
  if (id == kDrawingDefaultsId) return &m_drawingDefaults;
  return nullptr;
}

bool CProject::EnumRelated(LONG classId, XIterator** out) {
  XPtr<XIterator> iterator;
  if (Map* map = mapOf(classId)) iterator = new CMapIterator<CDataUnknown>(static_cast<XProject*>(this), map);
  else if (List* list = listOf(classId))
    iterator = new CListIterator<CDataUnknown>(static_cast<XProject*>(this), list);
  else if (classId == kClassId) iterator = new CFakeIterator(static_cast<XProject*>(this));
  if (iterator) iterator->Restart();
  return XObjCopyRef(iterator.get(), out);
}

bool CProject::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  CDataUnknown* found = nullptr;
  if (CDataUnknown** slot = slotOf(classId, key)) {
    found = *slot;
  } else if (Map* map = mapOf(classId)) {
    const auto it = map->find(key);
    if (it != map->end()) found = it->second;
  } else if (isListClass(classId)) {
    const Map& byId = m_listsById[classId];
    const auto it = byId.find(key);
    if (it != byId.end()) found = it->second;
  } else if (classId == kClassId && key == 0) {
    found = this;
  } else if (IsParameterClass(classId)) {
    const auto it = m_pairs.find({classId, key});
    if (it != m_pairs.end()) found = it->second;
  }
  if (!found) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(found), out);
}

bool CProject::AcceptChild(CDataUnknown* child) {
  const LONG cls = child->GetClassId();
  const LONG id = child->GetKey();
  if (CDataUnknown** slot = slotOf(cls, id)) {
    hold(child);
    if (CDataUnknown* old = std::exchange(*slot, child)) old->Release();
    return true;
  }
  if (cls == kDefaultsClass) return false;  // only the two defaults objects have a place
  if (Map* map = mapOf(cls)) {
    hold(child);
    if (CDataUnknown* old = std::exchange((*map)[id], child)) old->Release();
    return true;
  }
  if (List* list = listOf(cls)) {
    hold(child);
    list->push_back(child);
    m_listsById[cls].emplace(id, child);
    return true;
  }
  if (IsParameterClass(cls)) {
    hold(child);
    if (CDataUnknown* old = std::exchange(m_pairs[{cls, id}], child)) old->Release();
    return true;
  }
  return false;
}

void CProject::ChildRemoved(CDataUnknown* child) {
  const LONG cls = child->GetClassId();
  const LONG id = child->GetKey();
  if (CDataUnknown** slot = slotOf(cls, id)) {
    if (*slot != child) return;
    *slot = nullptr;
    letGo(child);
  } else if (Map* map = mapOf(cls)) {
    const auto it = map->find(id);
    if (it == map->end() || it->second != child) return;
    map->erase(it);
    letGo(child);
  } else if (List* list = listOf(cls)) {
    if (cls == kFieldDefClass) {
      for (Held& role : m_roleFieldDefs)
        if (role == child) {
          role.Release();
          if (!IsLoading()) m_info.AddObjectFlags(this, kKeyFieldsChanged);
        }
    }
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

void CProject::OnWatchedCreated(XDataUnknown* created) {
  switch (created->GetClassId()) {
    case kSubChartClass:
      if (!m_currentSubChart) SetValueById(kLinkCurrent, created, kSubChartClass);
      break;
    case kFieldDefClass:
      for (CDataUnknown* index : {m_builtInIndexes[1], m_builtInIndexes[0]})
        if (index) index->OnWatchedCreated(created);
      break;
    case kCriteriaClass: Create(this, kRefGroupClass, created->GetKey(), nullptr); break;
    default: break;
  }
}

void CProject::OnWatchedDeleted(XDataUnknown* deleted) {
  switch (deleted->GetClassId()) {
    case kSubChartClass: {
      if (m_currentSubChart.get() != deleted) break;
      XDataUnknown* next = nullptr;
      for (const auto& [key, object] : m_keyIndex)
        if (object != deleted && object->GetClassId() == kSubChartClass) {
          next = object;
          break;
        }
      SetValueById(kLinkCurrent, next, kSubChartClass);
      break;
    }
    case kFieldDefClass:
      for (CDataUnknown* index : {m_builtInIndexes[1], m_builtInIndexes[0]})
        if (index) index->OnWatchedDeleted(deleted);
      break;
    case kCriteriaClass: {
      XPtr<XDataUnknown> group;
      if (FindRelated(kRefGroupClass, deleted->GetKey(), &group)) Delete(group);
      break;
    }
    default: break;
  }
}

template <class F>
void CProject::passFieldNotice(bool toFieldDefs, bool toGroups, bool toReports, F&& notice) {
  std::vector<Held> receivers;
  const auto add = [&](LONG cls) { receivers.insert(receivers.end(), m_lists[cls].begin(), m_lists[cls].end()); };
  if (toFieldDefs) add(kFieldDefClass);
  add(kBoxDesignClass);
  if (toGroups) add(kRefGroupClass);
  add(kProfileClass);
  if (toReports) add(kReportClass);
  for (CDataUnknown* index : {m_builtInIndexes[1], m_builtInIndexes[0]})
    if (index) receivers.emplace_back(index);
  add(kIndexClass);
  add(kScenarioClass);
  for (Held& receiver : receivers) FieldNoticeTo(notice)(receiver.get());
}

void CProject::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  passFieldNotice(true, true, true, [&](XFieldNotices& to) { to.OnFieldKindChanging(fieldDef, newWord); });
}

void CProject::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  UpdateKeyFieldDefs();
  RefreshGroupFlags();
  passFieldNotice(true, false, false, [&](XFieldNotices& to) { to.OnFieldKindChanged(fieldDef, oldWord); });
}

void CProject::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) {
  passFieldNotice(true, true, true, [&](XFieldNotices& to) { to.OnFieldRoleChanging(fieldDef, newRole); });
}

void CProject::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) {
  UpdateKeyFieldDefs();
  RefreshGroupFlags();
  passFieldNotice(true, true, true, [&](XFieldNotices& to) { to.OnFieldRoleChanged(fieldDef, oldRole); });
}

void CProject::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  passFieldNotice(false, true, true, [&](XFieldNotices& to) { to.OnFieldOptionChanging(fieldDef); });
}

// A removed object of the id index gives way to the next object of its id in the list.
void CProject::reindex(LONG cls, LONG id, CDataUnknown* removed) {
  Map& byId = m_listsById[cls];
  const auto it = byId.find(id);
  if (it == byId.end() || it->second != removed) return;
  byId.erase(it);
  const List& list = m_lists[cls];
  const auto next = std::find_if(list.begin(), list.end(), [&](CDataUnknown* item) { return item->GetKey() == id; });
  if (next != list.end()) byId.emplace(id, *next);
}

void CProject::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  passFieldNotice(false, true, true, [&](XFieldNotices& to) { to.OnFieldOptionChanged(fieldDef); });
}

void CProject::releaseContainers() {
  // Taken out first: a released object may still reach the project while it goes.
  auto maps = std::move(m_maps);
  auto lists = std::move(m_lists);
  auto pairs = std::move(m_pairs);
  m_maps.clear();
  m_lists.clear();
  m_pairs.clear();
  m_listsById.clear();
  for (auto& [cls, map] : maps)
    for (auto& [id, object] : map) object->Release();
  for (auto& [cls, list] : lists)
    for (CDataUnknown* object : list) object->Release();
  for (auto& [key, object] : pairs) object->Release();
  for (CDataUnknown** slot : {&m_builtInIndexes[0], &m_builtInIndexes[1], &m_fieldCtgDefaults, &m_drawingDefaults})
    if (CDataUnknown* object = std::exchange(*slot, nullptr)) object->Release();
}

}  // namespace vlx

// The project's children, held by its CObjectRegistry: how they are found, accepted and removed,
// the notices the project passes on to them, and creation, which makes a plain parameter for a
// parameter class without a creator of its own.
#include <vector>

#include "project/CParameter.h"
#include "project/CProject.h"
#include "VLZtxx/ClassIds.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr LONG kLinkCurrent = -68;
constexpr DWORD kKeyFieldsChanged = 0x8000;

}  // namespace

XDataUnknown* CProject::Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) {
  CDataUnknown* const ownerData = !existing && IsParameterClass(classId) ? Own(owner) : nullptr;
  if (!ownerData) return CDataFactory::Create(owner, classId, key, existing);
  // A class with a creator of its own keeps it; every other parameter id is a plain parameter.
  XPtr<XDataUnknown> made;
  CreateByClassId(ownerData, classId, key, &made);
  if (!made) made = XPtr<XDataUnknown>(static_cast<XDataUnknown*>(new CParameter(ownerData, key, classId)));
  return CDataFactory::Create(owner, classId, key, made.get());
}

CDataUnknown* CProject::CreateChild(CDataUnknown* owner, LONG classId, LONG key, EKeyCheck check) {
  if (!IsParameterClass(classId)) return CDataFactory::CreateChild(owner, classId, key, check);
  return XCast<CDataUnknown>(Create(static_cast<XDataUnknown*>(owner), classId, key, nullptr));
}

bool CProject::EnumRelated(LONG classId, XIterator** out) {
  XPtr<XIterator> iterator;
  if (Map* map = m_registry.MapOf(classId)) iterator = new CMapIterator<CDataUnknown>(static_cast<XProject*>(this), map);
  else if (List* list = m_registry.ListOf(classId))
    iterator = new CListIterator<CDataUnknown>(static_cast<XProject*>(this), list);
  else if (classId == kClassId) iterator = new CFakeIterator(static_cast<XProject*>(this));
  if (iterator) iterator->Restart();
  return XObjCopyRef(iterator.get(), out);
}

bool CProject::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  CDataUnknown* found = findChild(classId, key);
  if (!found) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(found), out);
}

CDataUnknown* CProject::FindOwnChild(LONG classId, LONG key) {
  LoadOnDemand(kOnDemandChildren);
  return findChild(classId, key);
}

const std::list<CDataUnknown*>* CProject::OwnChildList(LONG classId) {
  LoadOnDemand(kOnDemandChildren);
  return m_registry.ListOf(classId);
}

CDataUnknown* CProject::findChild(LONG classId, LONG key) {
  return classId == kClassId && key == 0 ? this : m_registry.Find(classId, key);
}

bool CProject::AcceptChild(CDataUnknown* child) {
  if (!m_registry.Accept(child)) return false;
  m_cacher.Accepted(child);
  return true;
}

void CProject::ChildRemoved(CDataUnknown* child) {
  if (child->GetClassId() == kFieldDefClass) {
    for (Held& role : m_roleFieldDefs)
      if (role == child) {
        role.Release();
        if (!IsLoading()) m_cycle.Info().AddObjectFlags(this, kKeyFieldsChanged);
      }
  }
  m_cacher.Removing(child);
  m_registry.Remove(child);
}

void CProject::OnWatchedCreated(XDataUnknown* created) {
  switch (created->GetClassId()) {
    case kSubChartClass:
      if (!m_currentSubChart) SetValueById(kLinkCurrent, created, kSubChartClass);
      break;
    case kFieldDefClass:
      for (CDataUnknown* index : {m_registry.BuiltInIndex(1), m_registry.BuiltInIndex(0)})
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
      SetValueById(kLinkCurrent, m_registry.FirstOfClass(kSubChartClass, deleted), kSubChartClass);
      break;
    }
    case kFieldDefClass:
      for (CDataUnknown* index : {m_registry.BuiltInIndex(1), m_registry.BuiltInIndex(0)})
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
  const auto add = [&](LONG cls) {
    const List& objects = m_registry.Listed(cls);
    receivers.insert(receivers.end(), objects.begin(), objects.end());
  };
  if (toFieldDefs) add(kFieldDefClass);
  add(kBoxDesignClass);
  if (toGroups) add(kRefGroupClass);
  add(kProfileClass);
  if (toReports) add(kReportClass);
  for (CDataUnknown* index : {m_registry.BuiltInIndex(1), m_registry.BuiltInIndex(0)})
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

void CProject::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  passFieldNotice(false, true, true, [&](XFieldNotices& to) { to.OnFieldOptionChanged(fieldDef); });
}

}  // namespace vlx

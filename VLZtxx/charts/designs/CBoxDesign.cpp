#include "charts/designs/CBoxDesign.h"

#include <algorithm>
#include <vector>

#include "VLZtxx/properties/XPropIds.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

namespace {

bool holdsKind(LONG typeWord, LONG kind) {
  const EXProperty* kinds = nullptr;
  const LONG count = XGetFieldPropIds(&kinds, typeWord);
  return kinds && std::find(kinds, kinds + count, EXProperty(kind)) != kinds + count;
}

LONG classOf(XDataUnknown* object) { return object ? object->GetClassId() : 0; }

}  // namespace

bool IsFieldListSource(XDataUnknown* object) {
  const LONG classId = classOf(object);
  return classId == kFieldDefClass || classId == kProfileItemClass;
}

CDataUnknown* CBoxDesign::profileAbove() const {
  for (CDataUnknown* above = m_pOwner; above; above = above->GetOwner())
    if (above->GetClassId() == kProfileClass) return above;
  return nullptr;
}

CDesignList* CBoxDesign::ListOf(LONG key) const { return dynamic_cast<CDesignList*>(Lists().Find(key)); }

void CBoxDesign::Seed() {
  CDataUnknown* profile = profileAbove();
  auto* source = profile ? profile : dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject());
  XPtr<XIterator> keys;
  if (source) source->GetSubObjects(profile ? kProfileItemClass : kFieldDefClass, &keys);
  XPtr<XObj> element;
  while (keys && keys->GetNext(&element))
    if (auto* object = dynamic_cast<XDataUnknown*>(element.get())) AddList(object->GetKey());
  AddList(-1);
}

void CBoxDesign::FieldListAdded(XDataUnknown*, CDesignList*) {}

void CBoxDesign::OnWatchedCreated(XDataUnknown* made) {
  if (!IsFieldListSource(made) || !m_pFactory) return;
  if (CDesignList* list = AddList(made->GetKey())) FieldListAdded(made, list);
}

void CBoxDesign::OnWatchedDeleted(XDataUnknown* gone) {
  if (!m_pFactory) return;
  if (IsFieldListSource(gone))
    if (CDesignList* list = ListOf(gone->GetKey())) m_pFactory->Delete(static_cast<XDataUnknown*>(list));
  const LONG classId = classOf(gone);
  if (classId == kFieldDefClass || classId == kProfileClass) SetValueById(kLayoutsValue, gone, 1);
}

void CBoxDesign::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  XPtr<XChFieldDef> def(static_cast<XObj*>(fieldDef));
  CDesignList* list = def && m_pFactory ? ListOf(def->GetId()) : nullptr;
  if (!list) return;
  const LONG newWord = def->GetSchema();
  std::vector<CDataUnknown*> dropped;
  for (const auto& [kind, item] : list->Items().Items())
    if (holdsKind(oldWord, kind) && !holdsKind(newWord, kind)) dropped.push_back(item);
  for (CDataUnknown* item : dropped) m_pFactory->Delete(static_cast<XDataUnknown*>(item));
}

}  // namespace vlx

#include "charts/drawings/DrawingRecords.h"

#include <algorithm>
#include <iterator>

#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "charts/designs/CDrawingDefaults.h"
#include "vlx/XVariant.h"

namespace vlx::drawing {

std::u16string ReadText(const void* data, LONG length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::u16string text;
  for (LONG i = 0; bytes && (length <= 0 || i < length); ++i) {
    const auto unit = ReadValue<WCHAR>(bytes + 2 * static_cast<size_t>(i));
    if (length <= 0 && unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

LONG FillFromRecord(CDataUnknown* record, XProperty& property, LONG asked, LONG& defined) {
  if (!record || !asked) return 0;
  property.SetMembers(asked);
  XVariant value;
  value.SetObject(&property);
  if (!record->GetValue(value)) return 0;
  defined |= property.AllMembers;
  return property.GetMembers() & asked;
}

XPtr<CDataUnknown> ProjectObject(const CDataUnknown& object, LONG classId, LONG id) {
  XDataFactory* factory = object.GetFactory();
  auto* project = dynamic_cast<CDataUnknown*>(factory ? factory->GetProjectObject() : nullptr);
  XPtr<XDataUnknown> found;
  if (project) project->GetSubObject(classId, id, &found);
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(found.get()));
}

XPtr<CDataUnknown> DefaultRecord(const CDataUnknown& object, LONG drawingKind, EXProperty kind, LONG ref) {
  XPtr<CDataUnknown> store = ProjectObject(object, kDefaultsClass, CDrawingDefaults::kStoreId);
  auto* map = dynamic_cast<CDesignMap*>(store.get());
  auto* list = map ? dynamic_cast<CDesignList*>(map->Lists().Find(drawingKind)) : nullptr;
  auto* item = list ? dynamic_cast<CDesignItem*>(list->Items().Find(kind)) : nullptr;
  return item ? item->RefAt(CDesignItem::kFirstRef + 16 * ref) : XPtr<CDataUnknown>();
}

CDataUnknown* Ancestor(const CDataUnknown& object, LONG classId) {
  for (CDataUnknown* up = object.GetOwner(); up; up = up->GetOwner())
    if (up->GetClassId() == classId) return up;
  return nullptr;
}

namespace {
XDataFactory* recording(CDataUnknown& object) {
  XDataFactory* factory = object.GetFactory();
  return factory && !factory->IsSuspended() ? factory : nullptr;
}
}  // namespace

void RecordValue(CDataUnknown& object, LONG id, const void* oldData, const void* newData, LONG oldCount, LONG newCount) {
  if (XDataFactory* factory = recording(object)) factory->OnValueChanged(&object, id, oldData, newData, oldCount, newCount);
}

void RecordOld(CDataUnknown& object, LONG id, const void* data, LONG count) {
  if (XDataFactory* factory = recording(object)) factory->RecordOldValue(&object, id, data, count);
}

void RecordNew(CDataUnknown& object, LONG id, const void* data, LONG count) {
  if (XDataFactory* factory = recording(object)) factory->RecordNewValue(&object, id, data, count);
}

void RecordReference(CDataUnknown& object, LONG id, CDataUnknown* oldRef, CDataUnknown* newRef) {
  XDataFactory* factory = recording(object);
  if (factory && (oldRef || newRef)) factory->RecordReferenceChange(&object, id, oldRef, newRef);
}

bool PlaceInList(std::list<CDataUnknown*>& list, LONG code, CDataUnknown* item, CDataUnknown* target,
                 CDataUnknown*& predecessor) {
  const auto at = std::find(list.begin(), list.end(), item);
  if (at == list.end() || item == target) return false;
  const auto anchor = std::find(list.begin(), list.end(), target);
  if (target && anchor == list.end()) return false;
  predecessor = at == list.begin() ? nullptr : *std::prev(at);
  const bool after = code == kPlaceAfter;
  if (after && predecessor == target) return false;
  if (!after && std::next(at) == (target ? anchor : list.end())) return false;
  list.erase(at);
  auto place = target ? std::find(list.begin(), list.end(), target) : (after ? list.begin() : list.end());
  if (after && target) ++place;
  list.insert(place, item);
  return true;
}

void RecordMove(CDataUnknown& item, LONG code, CDataUnknown* target, CDataUnknown* predecessor) {
  if (XDataFactory* factory = recording(item)) factory->RecordReferenceSwap(&item, code, target, predecessor);
}

}  // namespace vlx::drawing

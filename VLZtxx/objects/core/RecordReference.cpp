#include "objects/core/RecordReference.h"

#include <utility>

#include "objects/core/StoredValue.h"

namespace vlx {

XPtr<CDataUnknown> FindProjectObject(XDataFactory* factory, LONG classId, LONG id) {
  auto* project = factory ? dynamic_cast<CDataUnknown*>(factory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> found;
  if (project) project->GetSubObject(classId, id, &found);
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(found.get()));
}

bool ReplaceReference(CDataUnknown& holder, LONG valueId, XPtr<CDataUnknown>& place, XPtr<CDataUnknown> next) {
  if (next.get() == place.get()) return false;
  if (XDataFactory* factory = holder.GetFactory())
    factory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(&holder), valueId,
                                                                  static_cast<XDataUnknown*>(place.get()),
                                                                  static_cast<XDataUnknown*>(next.get()));
  place = std::move(next);
  return true;
}

bool ReplaceStoredReference(CDataUnknown& holder, LONG valueId, XPtr<CDataUnknown>& place, LONG classId,
                            const void* data) {
  XPtr<CDataUnknown> next =
      data ? FindProjectObject(holder.GetFactory(), classId, StoredValue<LONG>(data)) : XPtr<CDataUnknown>();
  return ReplaceReference(holder, valueId, place, std::move(next));
}

}  // namespace vlx

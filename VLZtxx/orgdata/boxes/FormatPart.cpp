#include "orgdata/boxes/FormatPart.h"

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataFactory.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace vlx {

XPtr<CDataUnknown> FindFormatRecord(XDataFactory* factory, LONG classId, LONG id) {
  if (!factory || id == -1) return XPtr<CDataUnknown>();
  // Every stored reference of a read comes here: the engine's factory answers without casts.
  if (auto* own = XCast<CDataFactory>(factory))
    if (CDataUnknown* found = own->FindOwnChild(classId, id)) return XPtr<CDataUnknown>(found);
  auto* project = XCast<CDataUnknown>(factory->GetProjectObject());
  if (!project) return XPtr<CDataUnknown>();
  XPtr<XDataUnknown> found;
  if (!project->GetSubObject(classId, id, &found) && factory->GetProject())
    found = XPtr<XDataUnknown>(static_cast<XObj*>(factory->GetProject()->FindObject(id, classId)));
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(found.get()));
}

CDataUnknown* FindFormatRecord(XDataFactory* factory, LONG classId, LONG id, CDataUnknown* held) {
  if (held && id != -1 && held->GetKey() == id && held->GetClassId() == classId && !held->IsDeleted() && !held->IsNotAttached() &&
      held->GetFactory() == factory)
    if (CDataUnknown* owner = held->GetOwner(); owner && owner->GetClassId() == kProjectClass) return held;
  return FindFormatRecord(factory, classId, id).get();  // the project keeps what it finds
}

CDataUnknown* FindDesignItem(XChart* chart, LONG level, LONG key, LONG kind, XPtr<XChDesignItem>& keep) {
  return DesignListItem(FindDesignList(chart, level, key).get(), kind, keep);
}

XPtr<XChDesignList> FindDesignList(XChart* chart, LONG level, LONG key) {
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  if (!chart || !chart->GetBoxDesign(level, &design) || !design || !design->GetDesignList(key, &list)) return XPtr<XChDesignList>();
  return list;
}

CDataUnknown* DesignListItem(XChDesignList* list, LONG kind, XPtr<XChDesignItem>& keep) {
  if (!list || !list->GetItem(kind, &keep)) return nullptr;
  return XCast<CDataUnknown>(keep.get());
}

XPtr<CDataUnknown> DesignFormat(CDataUnknown* item, LONG valueId) {
  auto* formats = XCast<XDesignFormats>(item);
  return formats ? formats->FormatRecord(valueId) : XPtr<CDataUnknown>();
}

LONG FillFormatPart(CDataUnknown* record, XProperty* property, LONG members) {
  if (!record || !property || !members) return 0;
  property->SetMembers(members);
  XVariant value;
  value.SetObject(property);  // a format record writes its part into the property it is given
  const LONG filled = static_cast<XObject*>(record)->GetValue(&value) ? property->GetMembers() & members : 0;
  property->SetMembers(filled);
  return filled;
}

}  // namespace vlx

#include "charts/copies/CopyHelpers.h"

#include "VLZtxx/ClassIds.h"
#include "charts/copies/CFullCopy.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace vlx {

CDataUnknown* DataObject(XObj* object) { return dynamic_cast<CDataUnknown*>(object ? object->QueryData() : nullptr); }

CDataUnknown* FindOwnerOfClass(XObj* object, LONG classId) {
  for (CDataUnknown* at = DataObject(object); at; at = at->GetOwner())
    if (at->GetClassId() == classId) return at;
  return nullptr;
}

XChart* FindOwnerChart(XObj* object) { return dynamic_cast<XChart*>(FindOwnerOfClass(object, kChartClass)); }

XChHierarchy* FindOwnerHierarchy(XObj* object) {
  return dynamic_cast<XChHierarchy*>(FindOwnerOfClass(object, kHierarchyClass));
}

XProject* ProjectOf(XObj* object) {
  if (auto* project = dynamic_cast<XProject*>(object)) return project;
  auto* chartObject = dynamic_cast<XObject*>(object);
  return chartObject ? chartObject->GetProject() : nullptr;
}

XPtr<CDataUnknown> MakeOrdinaryBox(XChScenario* scenario, CDataUnknown* hierarchy, CDataUnknown* parent) {
  if (!scenario || !hierarchy || !parent) return {};
  const LONG id = scenario->CreateOffice(nullptr);
  if (id < 0 || !CFullCopy::ObtainChild(hierarchy, kRecordClass, id)) return {};
  return CFullCopy::ObtainChild(parent, kPositionClass, id);
}

XPtr<XChOffice> PersonHolderOf(XObj* box) {
  XPtr<XChRecord> record;
  XPtr<XChOffice> office;
  if (auto* position = dynamic_cast<XChPosition*>(box); position && position->GetRecord(&record) && record)
    record->GetOffice(&office);
  return office;
}

}  // namespace vlx

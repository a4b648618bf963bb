#include "charts/copies/CChartCopy.h"

#include "VLZtxx/ClassIds.h"
#include "charts/copies/CopyHelpers.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace vlx {

void CChartCopy::CopyChart(XChart* source) {
  CDataUnknown* const scenario = FindOwnerOfClass(Target(), kScenarioClass);
  if (!source || !scenario || scenario != FindOwnerOfClass(source, kScenarioClass)) return;
  CDataUnknown* const from = FindOwnerOfClass(source, kHierarchyClass);
  CDataUnknown* const to = FindOwnerOfClass(Target(), kHierarchyClass);
  if (from && to && from != to) copyHierarchyContent(from, to);
  Prepare(source);
}

void CChartCopy::copyHierarchyContent(CDataUnknown* from, CDataUnknown* to) {
  XPtr<XDataUnknown> fromClamping, toClamping;
  if (from->GetSubObject(kClampingClass, 0, &fromClamping) && to->GetSubObject(kClampingClass, 0, &toClamping))
    CopyInto(DataObject(toClamping.get()), fromClamping.get());
  for (LONG classId : {kRecordClass, kAuxLineFormatClass}) {
    XPtr<XIterator> items;
    from->GetSubObjects(classId, &items);
    for (XPtr<XObj> item; items && items->GetNext(&item) && item;)
      if (CDataUnknown* source = DataObject(item.get()))
        if (const XPtr<CDataUnknown> made = ObtainChild(to, classId, source->GetKey())) CopyInto(made.get(), source);
  }
}

}  // namespace vlx

#include "copy/CBranchCopy.h"

#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/auxlines/CAuxFmt.h"
#include "copy/CopyHelpers.h"
#include "orgdata/tree/CRecord.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {

std::vector<XPtr<CDataUnknown>> SubObjects(XObj* owner, LONG classId) {
  std::vector<XPtr<CDataUnknown>> found;
  XPtr<XIterator> items;
  if (CDataUnknown* data = DataObject(owner)) data->GetSubObjects(classId, &items);
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;)
    if (CDataUnknown* object = DataObject(item.get())) found.emplace_back(object);
  return found;
}

bool BothEndsIn(CDataUnknown* format, XChHierarchy* hierarchy) {
  auto* connection = dynamic_cast<CAuxFmt*>(format);
  if (!connection || !hierarchy) return false;
  for (int end : {0, 1}) {
    CRecord* const record = connection->Record(end);
    if (!record || !hierarchy->GetRecord(record->GetKey(), nullptr)) return false;
  }
  return true;
}

}  // namespace

void CBranchCopy::VisitChild(XObj* child) {
  CDataUnknown* const data = DataObject(child);
  if (data && data->GetClassId() == kPositionClass) return;  // CopyBranch makes the sub-boxes
  CopyChild(child);
}

void CBranchCopy::CopyBranch(XChPosition* source, bool intoTarget, bool withExtras) {
  if (!source || !Target()) return;
  if (!intoTarget) Prepare(source);
  CDataUnknown* const hierarchy = FindOwnerOfClass(Target(), kHierarchyClass);
  const std::vector<XPtr<CDataUnknown>> boxes =
      intoTarget ? std::vector<XPtr<CDataUnknown>>{XPtr<CDataUnknown>(DataObject(source))} : SubObjects(source, kPositionClass);
  for (const XPtr<CDataUnknown>& box : boxes) copyBox(box.get(), hierarchy);
  if (withExtras) copyExtras(source);
}

void CBranchCopy::copyBox(CDataUnknown* box, CDataUnknown* hierarchy) {
  if (!box) return;
  XPtr<XChRecord> record;
  if (auto* position = dynamic_cast<XChPosition*>(box); position && position->GetRecord(&record) && record)
    ObtainChild(hierarchy, kRecordClass, DataObject(record.get())->GetKey());
  const XPtr<CDataUnknown> made = ObtainChild(Target(), kPositionClass, box->GetKey());
  if (!made) return;
  CBranchCopy branch(made.get());
  PassOn(branch);
  branch.CopyBranch(dynamic_cast<XChPosition*>(box), false, false);
  Absorb(branch);
}

void CBranchCopy::copyExtras(XChPosition* source) {
  XChart* const fromChart = FindOwnerChart(source);
  XChart* const toChart = FindOwnerChart(Target());
  if (!fromChart || !toChart || fromChart == toChart) return;  // one chart already holds them
  CDataUnknown* const to = DataObject(toChart);
  for (const XPtr<CDataUnknown>& drawing : SubObjects(fromChart, kDrawingClass))
    if (const XPtr<CDataUnknown> made = ObtainChild(to, kDrawingClass, drawing->GetKey())) CopyInto(made.get(), drawing.get());
  CDataUnknown* const toHierarchy = FindOwnerOfClass(toChart, kHierarchyClass);
  for (const XPtr<CDataUnknown>& format : SubObjects(FindOwnerOfClass(source, kHierarchyClass), kAuxLineFormatClass))
    if (BothEndsIn(format.get(), dynamic_cast<XChHierarchy*>(toHierarchy)))
      if (const XPtr<CDataUnknown> made = ObtainChild(toHierarchy, kAuxLineFormatClass, format->GetKey()))
        CopyInto(made.get(), format.get());
  for (const XPtr<CDataUnknown>& line : SubObjects(toChart, kAuxLineClass)) {
    XPtr<XDataUnknown> counterpart;
    if (DataObject(fromChart)->GetSubObject(kAuxLineClass, line->GetKey(), &counterpart) && counterpart)
      CopyInto(line.get(), counterpart.get());
  }
}

}  // namespace vlx

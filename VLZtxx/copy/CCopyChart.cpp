#include "copy/CCopyChart.h"

#include "VLZtxx/ClassIds.h"
#include "charts/copies/CopyHelpers.h"
#include "project/CProject.h"
#include "vlx/XChReports.h"

namespace vlx {

namespace {

bool IsContainer(LONG classId) { return classId == kScenarioClass || classId == kHierarchyClass; }

}  // namespace

CCopyChart::CCopyChart(XProject* source) : CCopyStorage(source, true, nullptr) {
  if (TargetProject()) TargetProject()->BeginBulkUpdate();
}

CCopyChart::~CCopyChart() {
  if (!TargetProject()) return;
  TargetProject()->EndBulkUpdate();
  TargetProject()->SetNotifyFlag(true);
}

bool CCopyChart::IsProjectListClass(LONG classId) {
  if (classId >= kFormatFirstClass && classId <= kFormatLastClass) return true;
  switch (classId) {
    case kFieldDefClass:
    case kAuthorClass:
    case kDefaultsClass:
    case kEasyDesignClass:
    case kLayoutRootClass: return true;
    default: return IsSharedListClass(classId);
  }
}

bool CCopyChart::IsSharedListClass(LONG classId) {
  switch (classId) {
    case kConstantClass:
    case kRefGroupClass:
    case kProfileClass:
    case kReportClass:
    case kIndexClass:
    case kCriteriaClass: return true;
    default: return IsParameterClass(classId);
  }
}

void CCopyChart::AddObject(XObj* object) {
  CDataUnknown* const data = DataObject(object);
  if (!data) return;
  if (data->GetClassId() == kChartClass) return addChart(data);
  if (IsSharedListClass(data->GetClassId())) CCopyStorage::AddObject(data);
}

void CCopyChart::addChart(CDataUnknown* chart) {
  XPtr<XChIndex> first, second;
  Source()->GetFirstBuiltInIndex(&first, true);
  Source()->GetSecondBuiltInIndex(&second, true);
  CDataUnknown* const scenario = FindOwnerOfClass(chart, kScenarioClass);
  XPtr<XDataUnknown> cache;
  if (scenario) scenario->GetSubObject(kChartCacheClass, 0, &cache);
  for (XObj* context : {static_cast<XObj*>(first.get()), static_cast<XObj*>(second.get()), static_cast<XObj*>(scenario),
                        static_cast<XObj*>(cache.get()), static_cast<XObj*>(FindOwnerOfClass(chart, kHierarchyClass)),
                        static_cast<XObj*>(chart)})
    CCopyStorage::AddObject(context);
}

bool CCopyChart::BeginObject(LONG classId, LONG id, bool write) {
  if (!write) {
    if (IsProjectListClass(classId)) return true;
    if (m_openContainers > 0) return false;
    if (IsContainer(classId)) ++m_openContainers;
    return true;
  }
  return CCopyStorage::BeginObject(classId, id, write);
}

void CCopyChart::PutValue(LONG id, const void* data, LONG extra) {
  if (IsCachePersonLink(id)) return;
  CCopyStorage::PutValue(id, data, extra);
}

void CCopyChart::EndObject(LONG classId, LONG id, bool write) {
  if (!write && IsContainer(classId) && !IsProjectListClass(classId)) --m_openContainers;
  CCopyStorage::EndObject(classId, id, write);
}

}  // namespace vlx

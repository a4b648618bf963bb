#include "copy/CCopyStorage.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/ProjectCreation.h"
#include "charts/copies/CFullCopy.h"
#include "charts/copies/CopyHelpers.h"
#include "project/CProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr LONG kFinishedMember = 0x40;
constexpr LONG kPersonLinkValue = 38;

bool IsRebuiltAfterCopy(CDataUnknown* object) {
  const LONG classId = object ? object->GetClassId() : 0;
  return classId == kChartClass || classId == kLayoutRootClass;
}

}  // namespace

CCopyStorage::CCopyStorage(XProject* source, bool, XProject* target)
    : m_marker(this, kCurrentFileVersion), m_source(dynamic_cast<CProject*>(source)) {
  // The marker starts without marks, so marking first needs no pass over the source.
  if (!m_source) {
    m_result = kRefused;
    return;
  }
  XPtr<XProject> made(target);
  if (!made) {
    m_result = XCreateProject(&made, m_source->GetIFHolder(), false, nullptr);
    if (m_result > kFailureAbove) return;
  }
  m_target = XPtr<CProject>(dynamic_cast<CProject*>(made.get()));
  if (!m_target) {
    m_result = kNoTarget;
    return;
  }
  m_result = 0;
  m_target->BeginBulkUpdate();
}

CCopyStorage::~CCopyStorage() {
  if (!m_target) return;
  XPtr<XProperty> finished;
  if (m_finishing && XCreateProp(&finished, XP_PROJECT)) {
    finished->SetMembers(kFinishedMember);  // at the field's default value
    m_target->ExecuteCommand(XCommand(kSetPropertyCode, finished.get(), static_cast<XProject*>(m_target.get())));
  }
  m_target->EndBulkUpdate();
}

void CCopyStorage::Enter(CDataUnknown* object) {
  m_current.emplace_back(object);
  if (IsRebuiltAfterCopy(object)) m_target->BeginObjectCopy(object);
}

void CCopyStorage::Mark(XObj* object) { m_marker.Select(object); }

bool CCopyStorage::IsCachePersonLink(LONG id) const {
  return id == kPersonLinkValue && Current() && Current()->GetClassId() == kChartCacheClass;
}

void CCopyStorage::AddObject(XObj* object) {
  if (m_result == 0) Mark(object);
}

LONG CCopyStorage::CopyTo(XProject** out) {
  if (out) *out = nullptr;
  if (m_result != 0) return m_result;
  m_current.clear();
  m_current.emplace_back(static_cast<CDataUnknown*>(m_target.get()));
  m_marker.WriteSelected(static_cast<XDataUnknown*>(m_source.get()));
  if (m_result == 0 && out) XObjCopyRef(static_cast<XProject*>(m_target.get()), out);
  return m_result;
}

bool CCopyStorage::BeginObject(LONG classId, LONG id, bool write) {
  if (!write) return true;
  CDataUnknown* const to = FindOrCreate(classId, id);
  if (!to) return false;
  Enter(to);
  return true;
}

CDataUnknown* CCopyStorage::FindOrCreate(LONG classId, LONG id) {
  CDataUnknown* const current = Current();
  if (!current) return nullptr;
  XPtr<XDataUnknown> found;
  // A chart's level designs come with the chart; they are never made here.
  if (classId == kBoxDesignClass && current->GetClassId() == kChartClass) {
    XPtr<XChBoxDesign> design;
    if (auto* chart = dynamic_cast<XChart*>(current)) chart->GetBoxDesign(id, &design);
    return DataObject(design.get());
  }
  if (id < 0 && current->GetClassId() == kReportClass) CFullCopy::MakeReportItem(current, classId, id);
  if (current->GetSubObject(classId, id, &found) && found) return DataObject(found.get());
  if (id < 0) return nullptr;  // fixed parts are never made anew
  XCommand create(kCreateCode, nullptr, static_cast<XDataUnknown*>(current));
  create.value.SetTwoLongs(id, classId);
  m_target->ExecuteCommand(create);
  return current->GetSubObject(classId, id, &found) ? DataObject(found.get()) : nullptr;
}

void CCopyStorage::PutValue(LONG id, const void* data, LONG extra) {
  CDataUnknown* const current = Current();
  if (id == -1 || !current) return;
  // Relations pass objects of the source itself: the target cannot take them.
  if (id < 0) {
    ++m_dropped;
    return;
  }
  current->SetValueById(id, data, extra);
}

void CCopyStorage::EndObject(LONG, LONG, bool write) {
  if (!write || m_current.size() < 2) return;
  if (IsRebuiltAfterCopy(Current())) m_target->EndObjectCopy(Current());
  m_current.pop_back();
}

}  // namespace vlx

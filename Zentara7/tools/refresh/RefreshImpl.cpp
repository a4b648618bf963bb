#include "tools/refresh/RefreshImpl.h"

#include <cstring>
#include <vector>

#include "VLZtxx/ObjectValues.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/OleDate.h"
#include "tools/refresh/RefreshErrors.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshTexts.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace Refresh {

namespace {

constexpr LONG kRefreshOptions = 1204;
constexpr const WCHAR* kConsolidationErrors = u"The following errors were detected during the consolidation refresh:";

}  // namespace

bool ReadRefreshBool(XProject* project, LONG index, bool fallback) {
  XVariant value;
  if (!project || !project->GetParameterValue(kRefreshOptions, index, value)) return fallback;
  switch (value.Tag()) {
    case XVariant::kByte: return value.GetByte() != 0;
    case XVariant::kLong: return value.GetLong() != 0;
    default: return fallback;
  }
}

LONG ReadRefreshInt(XProject* project, LONG index, LONG fallback) {
  XVariant value;
  if (!project || !project->GetParameterValue(kRefreshOptions, index, value) || value.Tag() != XVariant::kLong)
    return fallback;
  return value.GetLong();
}

bool ReadRefreshBit(XProject* project, LONG index, int bit) {
  return (static_cast<DWORD>(ReadRefreshInt(project, index, 0)) >> bit & 1) != 0;
}

CRefreshImpl::CRefreshImpl(XProject* project, IRfImportResult* result)
    : m_importResult(result), m_project(project) {
  if (result) {
    m_sourceProject = result->GetSourceProject();
    m_fieldMapping = result->GetIdMap();
  }
  m_refreshFieldId = ::GetRefreshFieldId(project);
  if (m_refreshFieldId == -1) throw CBadRefreshInfo();
  XPtr<XChFieldDef> field;
  if (!project->GetFieldDef(m_refreshFieldId, &field) || !field) throw CMissedRefreshFieldDest();
  if (!m_fieldMapping) throw CMissedRefreshFieldSource();
  const auto mapped = m_fieldMapping->entries.find(m_refreshFieldId);
  if (mapped == m_fieldMapping->entries.end()) throw CMissedRefreshFieldSource();
  m_sourceRefreshFieldId = mapped->second.first;
}

void CRefreshImpl::Log(int event, std::initializer_list<CString> texts) {
  if (!m_log) return;
  if (event != evNoChanges) m_changed = true;
  m_log->WriteLine(FormatEvent(event, texts));
}

void CRefreshImpl::LogSubChartBreak(XChart* chart, XChPosition* position, bool inserted) {
  XPtr<XChField> field;
  if (!position || !position->GetField(m_refreshFieldId, &field) || !field) throw CRefreshException();
  CString chartName, value;
  XObjectGetName(chart, chartName);
  XPtr<XChFieldVal> fieldValue;
  field->GetFieldVal(&fieldValue);
  FieldValueText(m_project.get(), fieldValue.get(), value);
  Log(inserted ? evBreakInserted : evBreakRemoved, {chartName, value});
}

void CRefreshImpl::WriteImportMessages() {
  IRfImportData* data = m_log && m_importResult ? m_importResult->GetImportData() : nullptr;
  if (!data) return;
  CString line;
  for (int i = 0; i < data->GetMessageCount(); ++i)
    if (data->GetMessage(i, line)) m_log->WriteLine(line);
  m_log->WriteLine(CString());
}

void CRefreshImpl::WriteConsolidationMessages() {
  IRfCollaborationData* data = m_log && m_importResult ? m_importResult->GetCollaborationData() : nullptr;
  if (!data) return;
  CString line;
  for (int i = 0; i < data->GetMessageCount(); ++i)
    if (data->GetMessage(i, line)) m_log->WriteLine(line);
  if (data->GetErrorCount() == 0) return;
  m_log->WriteLine(CString());
  m_log->WriteLine(kConsolidationErrors);
  for (int i = 0; i < data->GetErrorCount(); ++i)
    if (data->GetError(i, line)) m_log->WriteLine(line);
  m_log->WriteLine(CString());
}

void CRefreshImpl::StampRefreshTime() {
  std::vector<BYTE> info;
  XPtr<XChHierarchy> hierarchy = StampedHierarchy(m_project.get(), &info);
  if (!hierarchy || info.size() < kRefreshTimeOffset + sizeof(double)) return;
  const double now = CurrentOleDate();
  std::memcpy(info.data() + kRefreshTimeOffset, &now, sizeof now);
  hierarchy->SetRefreshStamp(info.data(), static_cast<LONG>(info.size()));
}

CImportRefreshImpl::CImportRefreshImpl(XProject* project, IRfImportResult* result) : CRefreshImpl(project, result) {
  struct TBoolOption {
    LONG index;
    DWORD flag;
  };
  for (const TBoolOption option : {TBoolOption{1, kRefreshHier}, {2, kPhotoManager}, {4, kSubchartRules},
                                   {9, kChartRules}, {7, kSortData}, {10, kAuxiliaryLines}})
    if (ReadRefreshBool(project, option.index)) m_flags |= option.flag;
  if (ReadRefreshBit(project, 13, 0)) m_flags |= kRemoveOrphans;
  if (ReadRefreshBit(project, 13, 1)) m_flags |= kMaintainMapping;
  m_specialColumns = static_cast<DWORD>(ReadRefreshInt(project, 5, 0));
  m_sortField = ReadRefreshInt(project, 6, -1);
  if (m_sortField != -1) m_flags |= kSortField;
  if (IRfImportData* data = result ? result->GetImportData() : nullptr) {
    if (data->IsCombineEnabled() && ReadRefreshBool(project, 11)) m_flags |= kCombined;
    if (data->IsGroupEnabled() && ReadRefreshBool(project, 12)) m_flags |= kGroups;
  }
}

}  // namespace Refresh

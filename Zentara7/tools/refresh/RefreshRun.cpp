#include "tools/refresh/RefreshRun.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "VLZtxx/ChartRules.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/ConsolidationTemplate.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/PhotoManager.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "document/StoredSplits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"
#include "tools/common/ProjectUpdateScope.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshErrors.h"
#include "tools/refresh/RefreshImpl.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshProgressDlg.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

constexpr DWORD kAllSteps = 0xFF, kFurtherChartSteps = 0x06, kStructureStep = 0x01;
constexpr int kRefreshingTask = 2;

template <class T>
XPtr<T> First(XIterator* items) {
  XPtr<vlx::XObj> item;
  return items && items->GetNext(&item) ? XPtr<T>(dynamic_cast<T*>(item.get())) : XPtr<T>();
}

void Report(const CString& reason, bool interactive) {
  const CString text = u"Chart cannot be refreshed:\n" + reason;
  if (interactive) AfxMessageBox(text, MB_OK | MB_ICONERROR);
  else std::fprintf(stderr, "%s\n", ToUtf8(text.str()).c_str());
}

// The photo manager fills its picture fields itself after the refresh: the source's values would
// only be overwritten again.
void KeepPhotoManagerFields(XChart* chart, IDMAP* mapping) {
  std::vector<LONG> generated;
  if (!mapping || !GetPhotoManagerGenFields(chart, generated)) return;
  for (const LONG field : generated)
    if (auto entry = mapping->entries.find(field); entry != mapping->entries.end()) entry->second.second = false;
}

void ReportUnexpected(bool interactive) {
  CString text;
  CRefreshException().GetErrorText(text);
  Report(text, interactive);
}

}  // namespace

// The stored split rules first, when the options apply them; the import's breaks then on every
// chart that no stored rule splits.
void CImportRefreshImpl::ApplySubChartBreaks(const std::vector<std::unique_ptr<CRefreshChart>>& targets,
                                             CRefreshChart& source) {
  if (!IsApplySubchartRules()) {
    for (const std::unique_ptr<CRefreshChart>& target : targets) target->UpdateSubChartBreaks(source);
    return;
  }
  CStoredSplits splits(this, GetProject());
  splits.Reapply();
  for (const std::unique_ptr<CRefreshChart>& target : targets) {
    XPtr<XIterator> subCharts;
    target->GetChart()->EnumSubCharts(&subCharts);
    bool split = false;
    for (XPtr<vlx::XObj> item; !split && subCharts && subCharts->GetNext(&item);)
      if (XPtr<XChSubChart> subChart(item.get()); subChart) split = splits.HasSettings(subChart.get());
    if (!split) target->UpdateSubChartBreaks(source);
  }
}

bool CImportRefreshImpl::Run() {
  XPtr<XIterator> scenarios, charts;
  GetSourceProject()->EnumScenarios(&scenarios);
  const XPtr<XChScenario> sourceScenario = First<XChScenario>(scenarios.get());
  if (sourceScenario) sourceScenario->EnumCharts(&charts);
  const XPtr<XChart> sourceChart = First<XChart>(charts.get());
  if (!sourceChart) throw CRefreshException();
  CRefreshChart source(GetSourceProject(), sourceChart.get(), this, sourceScenario.get(), GetSourceRefreshFieldId());
  TProgressTask task{false, static_cast<int>(source.CountPositions()), kRefreshingTask};
  CRPSingleton::instance().StartProgressTask(task);

  std::vector<std::unique_ptr<CRefreshChart>> targets;
  const XPtr<XChHierarchy> imported = StampedHierarchy(GetProject(), nullptr);
  XPtr<XChScenario> scenario;
  XPtr<XIterator> targetCharts;
  if (imported) {
    imported->GetScenario(&scenario);
    imported->EnumCharts(&targetCharts);
  }
  for (XPtr<vlx::XObj> item; targetCharts && targetCharts->GetNext(&item);)
    if (auto* chart = dynamic_cast<XChart*>(item.get()))
      targets.push_back(std::make_unique<CRefreshChart>(GetProject(), chart, this, scenario.get(), GetRefreshFieldId()));
  if (targets.empty()) throw CRefreshException();
  XChart* const first = targets.front()->GetChart();
  if (IsApplyPhotoManager()) KeepPhotoManagerFields(first, GetFieldMapping());
  {
    CProjectUpdateScope sourceScope(GetSourceProject(), true, 1);
    // Inside a step its caller opened, the refresh is recorded: it is that step, and a stop
    // takes it back.
    CProjectUpdateScope targetScope(GetProject(), GetProject()->GetUpdateLevel() == 0, 1);
    WriteImportMessages();
    for (size_t i = 0; i < targets.size(); ++i) targets[i]->RefreshFrom(source, i == 0 ? kAllSteps : kFurtherChartSteps);
    targetScope.Flush();
    if (IsApplyPhotoManager()) DoApplyPhotoManager(first);
    ApplySubChartBreaks(targets, source);
    if (IsApplyChartRules())
      for (const std::unique_ptr<CRefreshChart>& target : targets) vlxutils::DoChartRules(target->GetChart());
    if (IsApplySortData()) CImportSortInfo::SortFromStoredInfo(GetProject());
  }
  CRPSingleton::instance().CheckAbort();
  if (!HasChanged()) Log(evNoChanges, {});
  StampRefreshTime();
  return true;
}

// The chart of the import's hierarchy; with several, the last found.
std::unique_ptr<CRefreshChart> ImportedChart(XProject* project, CRefreshImpl* owner, LONG key) {
  std::unique_ptr<CRefreshChart> found;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  if (!scenarios) throw CRefreshException();
  for (XPtr<vlx::XObj> item; scenarios->GetNext(&item);) {
    auto* scenario = dynamic_cast<XChScenario*>(item.get());
    XPtr<XIterator> hierarchies;
    if (scenario) scenario->EnumHierarchies(&hierarchies);
    for (XPtr<vlx::XObj> entry; hierarchies && hierarchies->GetNext(&entry);) {
      auto* hierarchy = dynamic_cast<XChHierarchy*>(entry.get());
      if (!hierarchy || hierarchy->GetRefreshStamp(nullptr, 0) <= 0) continue;
      XPtr<XIterator> charts;
      hierarchy->EnumCharts(&charts);
      if (const XPtr<XChart> chart = First<XChart>(charts.get()))
        found = std::make_unique<CRefreshChart>(project, chart.get(), owner, scenario, key);
    }
  }
  if (!found) throw CRefreshException();
  return found;
}

bool CCollabRefreshImpl::Run() {
  XPtr<XIterator> scenarios, charts;
  GetSourceProject()->EnumScenarios(&scenarios);
  const XPtr<XChScenario> sourceScenario = First<XChScenario>(scenarios.get());
  if (sourceScenario) sourceScenario->EnumCharts(&charts);
  const XPtr<XChart> sourceChart = First<XChart>(charts.get());
  if (!sourceChart) throw CRefreshException();
  CProjectUpdateScope sourceScope(GetSourceProject(), true, 1);
  CProjectUpdateScope targetScope(GetProject(), GetProject()->GetUpdateLevel() == 0, 1);
  // The units' sub-charts of the new consolidation are one tree again, as the target's structure is.
  sourceChart->DeleteExtraSubCharts();
  CRefreshChart source(GetSourceProject(), sourceChart.get(), this, sourceScenario.get(), GetSourceRefreshFieldId());
  TProgressTask task{false, static_cast<int>(source.CountPositions()), kRefreshingTask};
  CRPSingleton::instance().StartProgressTask(task);
  const std::unique_ptr<CRefreshChart> target = ImportedChart(GetProject(), this, GetRefreshFieldId());
  XChart* const chart = target->GetChart();
  KeepPhotoManagerFields(chart, GetFieldMapping());
  WriteConsolidationMessages();
  target->RefreshFrom(source, kStructureStep);
  targetScope.Flush();
  DoApplyPhotoManager(chart);
  CStoredSplits(this, GetProject()).Reapply();
  vlxutils::DoChartRules(chart);
  CImportSortInfo::SortFromStoredInfo(GetProject());
  IRfCollaborationData* data = GetImportResult()->GetCollaborationData();
  if (XProject* look = data ? data->GetTemplateProject() : nullptr)
    ApplyConsolidationTemplate(GetProject(), look, AfxGetMainWnd());
  CRPSingleton::instance().CheckAbort();
  if (!HasChanged()) Log(evNoChanges, {});
  StampRefreshTime();
  return true;
}

std::unique_ptr<CRefreshImpl> CreateRefreshImpl(XProject* project, IRfImportResult* result) {
  switch (result->GetKind()) {
    case 0: return std::make_unique<CImportRefreshImpl>(project, result);
    case 1: return std::make_unique<CCollabRefreshImpl>(project, result);
    default: return nullptr;
  }
}

bool RunRefreshImpl(CRefreshLog* log, XProject* project, IRfImportResult* result, bool interactive) {
  try {
    std::unique_ptr<CRefreshImpl> refresh = CreateRefreshImpl(project, result);
    if (!refresh) throw CRefreshException();
    if (log) refresh->SetLog(log);
    refresh->Run();
    return true;
  } catch (const CRefreshAbortException&) {
    throw;
  } catch (const CRefreshException& error) {
    CString text;
    error.GetErrorText(text);
    Report(text, interactive);
  } catch (...) {
    ReportUnexpected(interactive);
  }
  return false;
}

bool RefreshProjectInPlace(XZTDbMgr* database, XProject* project, XPtr<XProject>& out, CRefreshLog* log,
                           bool interactive) {
  try {
    IRfImportResult* reimported = nullptr;
    if (DoXReimport(database, project, &reimported, interactive) != kReimported || !reimported) return false;
    XPtr<IRfImportResult> result(reimported);
    reimported->Release();
    if (log) log->WriteLogHeader();
    if (!RunRefreshImpl(log, project, result.get(), interactive)) return false;
    out = project;
    if (log) log->Save();
    return true;
  } catch (const CRefreshAbortException&) {
    CRPSingleton::instance().Reset();
    return false;
  }
}

namespace {

struct TRefreshRequest {
  XZTDbMgr* database;
  CRefreshLog* log;
  XPtr<XProject> refreshed;
};

// Nothing may leave the worker: what the re-import throws is reported as an unexpected error.
void RefreshUnderProgress(void* project, std::intptr_t* result, void* request, bool interactive) {
  auto* asked = static_cast<TRefreshRequest*>(request);
  try {
    *result = RefreshProjectInPlace(asked->database, static_cast<XProject*>(project), asked->refreshed, asked->log,
                                    interactive) &&
              asked->refreshed;
  } catch (...) {
    *result = 0;
    ReportUnexpected(interactive);
  }
}

}  // namespace

bool RefreshWithProgress(XZTDbMgr* database, XProject* project, CRefreshLog* log, bool interactive, bool shown) {
  TRefreshRequest request{database, log, {}};
  if (shown) return RunRefreshWithProgress(project, &RefreshUnderProgress, &request, interactive) != 0;
  std::intptr_t result = 0;
  RefreshUnderProgress(project, &result, &request, interactive);
  return result != 0;
}

}  // namespace Refresh

bool DoRefreshProject(XZTDbMgr* database, XProject* project, XPtr<XProject>& out, const CString& path,
                      bool interactive) {
  if (!database || !project) return false;
  Refresh::CRefreshLog log(path);
  // A run that nobody watches shows no progress: it refreshes on this thread.
  const bool shown = interactive && AfxGetUiMode() == EUiMode::Interactive;
  if (!Refresh::RefreshWithProgress(database, project, &log, interactive, shown)) return false;
  out = project;
  return true;
}

bool GetLastRefreshTime(XProject* project, double& time) {
  std::vector<BYTE> info;
  if (!StampedHierarchy(project, &info) || info.size() < kRefreshTimeOffset + sizeof time) return false;
  std::memcpy(&time, info.data() + kRefreshTimeOffset, sizeof time);
  return true;
}

#pragma once
// One refresh of a project from a re-import: what it refreshes from, the log every pass writes
// to, and the options the passes ask. An import refresh reads its options from the project; a
// consolidation refresh always refreshes everything and keeps unassigned records.
#include <memory>
#include <vector>

#include "ZT5Wizard/Reimport.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "tools/refresh/RefreshErrors.h"
#include "tools/refresh/RefreshEvents.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// Where the refresh information keeps the time of the last import or refresh.
constexpr size_t kRefreshTimeOffset = 8;

namespace Refresh {

class CRefreshChart;
class CRefreshLog;

class CRefreshImpl : public IRefreshEventLogger {
public:
  // Throws CBadRefreshInfo, CMissedRefreshFieldDest or CMissedRefreshFieldSource when the
  // refresh key is unknown, gone from the chart or no longer mapped from the source.
  CRefreshImpl(XProject* project, IRfImportResult* result);
  virtual ~CRefreshImpl() = default;

  // Carries the source into every chart of the imported hierarchy; failures are thrown.
  virtual bool Run() = 0;

  void LogSubChartBreak(XChart* chart, XChPosition* position, bool inserted) override;
  // Every event but "no changes" marks the refresh as having changed the chart.
  void Log(int event, std::initializer_list<CString> texts) override;
  void WriteImportMessages();
  // The consolidation's messages, then the errors it met under a heading of their own.
  void WriteConsolidationMessages();
  // The time of this refresh in the refresh information of the imported hierarchy.
  void StampRefreshTime();

  virtual bool IsRefreshHier() const { return true; }
  virtual bool IsApplyPhotoManager() const { return true; }
  virtual bool IsApplySubchartRules() const { return true; }
  virtual bool IsApplyChartRules() const { return true; }
  virtual bool IsApplySortData() const { return true; }
  virtual bool IsRemoveOrphans() const { return false; }
  virtual bool IsMaintainMapping() const { return false; }

  void SetLog(CRefreshLog* log) { m_log = log; }
  CRefreshLog* GetLog() const { return m_log; }
  bool HasChanged() const { return m_changed; }
  XProject* GetProject() const { return m_project.get(); }
  XProject* GetSourceProject() const { return m_sourceProject.get(); }
  IDMAP* GetFieldMapping() const { return m_fieldMapping; }
  LONG GetRefreshFieldId() const { return m_refreshFieldId; }
  LONG GetSourceRefreshFieldId() const { return m_sourceRefreshFieldId; }
  // What the import left beside the source project; null for a consolidation.
  IRfImportData* GetImportData() const { return m_importResult ? m_importResult->GetImportData() : nullptr; }

protected:
  IRfImportResult* GetImportResult() const { return m_importResult.get(); }

private:
  CRefreshLog* m_log = nullptr;
  XPtr<IRfImportResult> m_importResult;
  XPtr<XProject> m_project;
  XPtr<XProject> m_sourceProject;
  IDMAP* m_fieldMapping = nullptr;
  LONG m_refreshFieldId = -1;
  LONG m_sourceRefreshFieldId = -1;
  bool m_changed = false;
};

class CImportRefreshImpl : public CRefreshImpl {
public:
  enum EOptionFlag : DWORD {
    kRefreshHier = 0x1, kPhotoManager = 0x2, kSubchartRules = 0x4, kChartRules = 0x8, kSortData = 0x10,
    kAuxiliaryLines = 0x20, kSortField = 0x40, kCombined = 0x80, kGroups = 0x100, kRemoveOrphans = 0x200,
    kMaintainMapping = 0x400
  };

  CImportRefreshImpl(XProject* project, IRfImportResult* result);

  bool Run() override;

  bool IsRefreshHier() const override { return Has(kRefreshHier); }
  bool IsApplyPhotoManager() const override { return Has(kPhotoManager); }
  bool IsApplySubchartRules() const override { return Has(kSubchartRules); }
  bool IsApplyChartRules() const override { return Has(kChartRules); }
  bool IsApplySortData() const override { return Has(kSortData); }
  bool IsRemoveOrphans() const override { return Has(kRemoveOrphans); }
  bool IsMaintainMapping() const override { return Has(kMaintainMapping); }
  DWORD GetOptionFlags() const { return m_flags; }
  DWORD GetSpecialColumns() const { return m_specialColumns; }
  LONG GetSortField() const { return m_sortField; }

private:
  bool Has(DWORD flag) const { return (m_flags & flag) != 0; }
  void ApplySubChartBreaks(const std::vector<std::unique_ptr<CRefreshChart>>& targets, CRefreshChart& source);

  LONG m_sortField = -1;
  DWORD m_specialColumns = 0;
  DWORD m_flags = 0;
};

// The structure of the consolidated chart from its files consolidated again, the look of the
// first file applied again; the options are fixed.
class CCollabRefreshImpl : public CRefreshImpl {
public:
  using CRefreshImpl::CRefreshImpl;
  bool Run() override;
};

// The refresh options the import stored in the project (entry 1204, one value per index); a
// missing or unsuitable value gives the default.
bool ReadRefreshBool(XProject* project, LONG index, bool fallback = true);
LONG ReadRefreshInt(XProject* project, LONG index, LONG fallback);
bool ReadRefreshBit(XProject* project, LONG index, int bit);

}  // namespace Refresh

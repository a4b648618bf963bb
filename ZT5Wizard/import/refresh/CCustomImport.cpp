#include "import/refresh/CCustomImport.h"

#include <algorithm>
#include <optional>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTDatabase/ZTRecords.h"
#include "import/steps/CChartOutputWA.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ui/Cursor.h"

namespace {

constexpr int kFilterChangesPid = 1146, kLevelCutsPid = 1211;
constexpr int kRefreshTarget = 100;

struct StoredImport {
  CString adapter;
  CString source;
  LONG templateId = 0;
};

std::optional<StoredImport> FindStoredImport(XZTDbMgr* db, const TReimportRequest& request) {
  StoredImport stored;
  if (request.m_flags & TReimportRequest::kFromSettingsDb) {
    ShortcutsRecord record;
    if (!db || !db->GetShortcutRecord(record, request.m_setupId)) return std::nullopt;
    stored = {record.m_Adapter, record.m_InputSourceName, record.m_TemplateID};
  } else {
    std::vector<BYTE> info;
    if (!request.m_setupProject || !StampedHierarchy(request.m_setupProject, &info) ||
        !ReadRefreshInfo(info, &stored.source, &stored.adapter))
      return std::nullopt;
  }
  if (request.m_source && *request.m_source) stored.source = request.m_source;
  if (stored.adapter.IsEmpty() || stored.source.IsEmpty()) return std::nullopt;
  return stored;
}

// A plain step at the end of the list for the life of the guard, so that no phase's step is the
// last one, whose Execute would finish the whole run.
class CLastStepGuard {
public:
  explicit CLastStepGuard(CImportManager& manager) : m_list(*manager.GetActionList()), m_step(new CWizardAction(&manager)) {
    m_list.AddTail(m_step);
  }
  ~CLastStepGuard() { m_list.Remove(m_step); }
  CLastStepGuard(const CLastStepGuard&) = delete;
  CLastStepGuard& operator=(const CLastStepGuard&) = delete;

private:
  CWizardActionList& m_list;
  CWizardAction* m_step;
};

// Takes a parameter block out of the store and puts it back when the guard ends; a block that
// was not there is not made up.
class CSetAsideBlock {
public:
  CSetAsideBlock(CImportManager& manager, int pid, std::vector<BYTE>& block) : m_manager(manager), m_pid(pid), m_block(block) {
    m_block.resize(static_cast<size_t>(std::max<LONG>(m_manager.GetParamBinary(m_pid, 0, nullptr, -1), 0)));
    if (m_block.empty()) return;
    m_manager.GetParamBinary(m_pid, static_cast<LONG>(m_block.size()), m_block.data(), -1);
    m_manager.RemovePid(m_pid, -1);
  }
  ~CSetAsideBlock() {
    if (!m_block.empty()) m_manager.PutParamBinary(m_pid, static_cast<LONG>(m_block.size()), m_block.data(), -1);
    m_block.clear();
  }
  CSetAsideBlock(const CSetAsideBlock&) = delete;
  CSetAsideBlock& operator=(const CSetAsideBlock&) = delete;

private:
  CImportManager& m_manager;
  int m_pid;
  std::vector<BYTE>& m_block;
};

}  // namespace

CCustomImport::CCustomImport(XZTDbMgr* db)
    : m_db(db),
      m_manager(std::make_shared<CImportManager>(db)),
      m_phases{{kSourceExcel, {0, 1, 2, 3}},    {kSourceText, {0, 1, 2, 3}},        {kSourceXml, {-1, 0, -1, 1}},
               {kSourceLdap, {-1, -1, -1, -1}}, {kSourceOdbc, {-1, -1, -1, -1}},    {kSourceOracle, {-1, -1, -1, -1}},
               {kSourceSqlServer, {-1, -1, -1, -1}}, {kSourceSapHr, {-1, -1, -1, -1}}, {kSourceOleDb, {-1, -1, -1, -1}}} {}

CCustomImport::~CCustomImport() = default;

bool CCustomImport::Prepare(TReimportRequest& request) {
  const std::optional<StoredImport> stored = FindStoredImport(m_db, request);
  if (!stored) return false;
  // A refresh may be the first thing a session imports.
  CImportManager::LoadAdaptersInfo(false);
  const CAdapterInfoEx* adapter = CImportManager::FindAdapterInfo(stored->adapter);
  if (!adapter) return false;
  const PhaseRow* row = FindRow(adapter->m_nSource);

  auto manager = std::make_shared<CImportManager>(m_db);
  manager->SetQuietMode(request.m_quiet);
  manager->SetNeedProgress((request.m_flags & TReimportRequest::kShowProgress) != 0);
  manager->SetIsRefreshProps((request.m_flags & TReimportRequest::kRefreshProps) != 0);
  if (request.m_limit != -1) manager->SetImportLimit(request.m_limit);
  CIPInfo run;
  manager->GetIPInfo(run);
  run.m_strInputSource = run.m_strSecondSource = stored->source;
  run.m_strAdapterDLL = adapter->m_strPath;
  run.m_nRunMode = kRunReimport;
  run.m_nTarget = static_cast<EIPTarget>(kRefreshTarget);
  run.m_nValue = request.m_setupId;
  run.m_nTemplateId = stored->templateId;
  manager->SetIPInfo(run);
  request.m_sourceName = stored->source;

  bool ok = true;
  if (request.m_target) {
    ok = manager->Create(request.m_target, request.m_setupProject, false, true, true);
    // The chart output gives the source project what the special columns mean, as an import's.
    if (ok) EndWithChartOutput(manager.get());
    if (ok && (request.m_flags & TReimportRequest::kKeepTmpParams)) manager->CopyTmpPids(m_manager.get());
    ok = ok && row && RunPhaseOf(*manager, *row, 0, true);
  }
  request.m_canceled = manager->IsCanceled();
  if (!ok) return false;
  m_manager = std::move(manager);
  m_sourceKind = adapter->m_nSource;
  return true;
}

const CCustomImport::PhaseRow* CCustomImport::FindRow(int32_t sourceKind) const {
  const auto found = m_phases.find(sourceKind);
  return found == m_phases.end() ? nullptr : &found->second;
}

bool CCustomImport::RunPhaseOf(CImportManager& manager, const PhaseRow& row, int phase, bool verify) {
  if (phase < 0 || phase >= static_cast<int>(row.size())) return false;
  const int index = row[static_cast<size_t>(phase)];
  CWizardAction* step = manager.GetActionList()->GetAt(index);
  if (!step) return index == -1;
  const CLastStepGuard guard(manager);
  if (!step->Load()) return false;
  if (!verify && dynamic_cast<CVerifyHierarchyWA*>(step)) return true;
  return step->Execute();
}

bool CCustomImport::RunPhase(int phase, bool verify) {
  const PhaseRow* row = FindRow(m_sourceKind);
  return m_manager && row && RunPhaseOf(*m_manager, *row, phase, verify);
}

bool CCustomImport::ReadFields() {
  if (!RunPhase(1, true)) return false;
  m_fieldTable.Load(m_manager.get(), m_manager->GetXProject());
  return true;
}

bool CCustomImport::ConfirmReadStage() {
  if (!ReadFields()) return false;
  std::map<CString, LONG> named;
  m_manager->GetFieldsIdsNames(&named);
  m_collectedIds.clear();
  for (const auto& [name, id] : named) m_collectedIds.insert(id);
  return true;
}

bool CCustomImport::BuildHierarchy(bool keepParams, bool verify) {
  if (!m_manager) return false;
  std::optional<CWaitCursor> wait;
  if (m_sourceKind != kSourceXml) wait.emplace();
  if (keepParams) return RunPhase(2, verify);
  const CSetAsideBlock filterChanges(*m_manager, kFilterChangesPid, m_filterChanges);
  const CSetAsideBlock levelCuts(*m_manager, kLevelCutsPid, m_levelCuts);
  return RunPhase(2, verify);
}

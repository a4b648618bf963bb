#pragma once
// The replay of a chart's stored import for a refresh: a fresh import manager for the stored
// source, and its steps run one phase at a time as the refresh asks. Which step a phase is
// depends on the kind of source the adapter reads.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CImportManager;
class CImportSortInfo;
class CVerifyHierarchyWA;
class CWnd;
class XProject;
class XZTDbMgr;

// What the refresh asks of a replay's read, and what it learns back.
struct TReimportRequest {
  enum : DWORD {
    kFromSettingsDb = 0x1,
    kShowProgress = 0x2,
    kRefreshProps = 0x4,
    kKeepTmpParams = 0x10,
  };
  // Null or empty: the stored source.
  const WCHAR* m_source = nullptr;
  XProject* m_target = nullptr;
  // The chart whose refresh information names the source, unless the set-up is in the database.
  XProject* m_setupProject = nullptr;
  LONG m_setupId = -1;
  // The largest number of records to read; -1 for all.
  LONG m_limit = -1;
  bool m_canceled = false;
  bool m_quiet = false;
  CString m_sourceName;
  DWORD m_flags = 0;
};

class ZT5WIZARD_API CCustomImport {
public:
  explicit CCustomImport(XZTDbMgr* db);
  // Copies refer to the same manager; it goes with the last of them.
  CCustomImport(const CCustomImport& other) = default;
  CCustomImport& operator=(const CCustomImport& other) = default;
  ~CCustomImport();

  // A new manager for the request's source, its import created and phase 0 run; on failure the
  // previous manager stays.
  bool Prepare(TReimportRequest& request);
  // Loads the phase's step and, unless it verifies the hierarchy and `verify` is false, executes
  // it. A phase without a step for the source succeeds.
  bool RunPhase(int phase, bool verify);
  // Phase 1, then the field table of what it read.
  bool ReadFields();
  // Phase 2; unless `keepParams`, the filter changes and level cuts of an earlier build are
  // set aside while it runs.
  bool BuildHierarchy(bool keepParams, bool verify);
  bool Finish() { return RunPhase(3, true); }
  // Takes a prepared read over: its fields are read, and the ids of the fields that came from a
  // named source column are kept.
  bool ConfirmReadStage();
  const std::set<LONG>& GetCollectedFieldIds() const { return m_collectedIds; }

  CImportManager* GetImportManager() const { return m_manager.get(); }
  // Lets go of the manager; it goes when no copy holds it.
  void ReleaseImportManager() { m_manager.reset(); }

  // Lets go of the last replay's manager and starts a new one over the settings database.
  void CreateImportManager(XZTDbMgr* db);
  XZTDbMgr* GetDb() const { return m_db; }
  // At least one stored correction (1146) or value pair (1211).
  bool HasDataFilter() const;
  bool HasMapperChanges() const;
  bool HasSortData() const;
  void LoadSortInfo(CImportSortInfo& info) const;
  void SaveSortInfo(const CImportSortInfo& info) const;
  CString GetSourceName() const;
  // The filter (1146, 1211) into the shortcut's stored set-up; nothing without the shortcut.
  void SaveDataFilter(int shortcutId) const;
  // The shortcut takes the run's source when it differs other than in letter case.
  void SaveSetup(int shortcutId) const;
  // As ChooseNewSource, for a set-up the chart carries itself.
  bool SelectNewSourceInProject(XProject* chart, CString& path) const;
  bool IsFilterModifiableInProject(XProject* chart) const;
  // Empties the verify step's stored corrections without a rebuild.
  void ClearDataFilter();
  // The window repainted after the data filter sheet closes with OK.
  void SetOwner(CWnd* owner) { m_owner = owner; }
  // The data filter sheet over the verify step; OK applies the filter and saves the step's
  // corrections. False without the step or when the user cancels. It lives with the sheet.
  bool ModifyDataFilter();
  // The replay's verify-hierarchy step; null without one.
  CVerifyHierarchyWA* FindVerifyStep() const;

  // A stored shortcut's data filter can change when its adapter is there and reads no XML.
  bool CanModifyDataFilter(int shortcutId) const;
  // The open dialog over the shortcut's adapter's file types, starting at `path` (or the stored
  // source); a chosen file replaces `path`. False without the shortcut or its adapter, or on Cancel.
  bool ChooseNewSource(int shortcutId, CString& path) const;
  int32_t GetSourceKind() const { return m_sourceKind; }
  const CImportFieldTable& GetFieldTable() const { return m_fieldTable; }

private:
  using PhaseRow = std::array<int32_t, 4>;
  static bool RunPhaseOf(CImportManager& manager, const PhaseRow& row, int phase, bool verify);
  const PhaseRow* FindRow(int32_t sourceKind) const;

  CWnd* m_owner = nullptr;
  XZTDbMgr* m_db;
  std::shared_ptr<CImportManager> m_manager;
  int32_t m_sourceKind = 0;
  std::vector<BYTE> m_filterChanges;
  std::vector<BYTE> m_levelCuts;
  CImportFieldTable m_fieldTable;
  std::set<LONG> m_collectedIds;
  std::map<int32_t, PhaseRow> m_phases;
};

#pragma once
// The refresh settings of a chart an import made, for one refresh or one run of the refresh
// properties: which chart field identifies records, which refresh options apply and which the
// chart cannot use, and how the chart's fields map onto the source's (project entry 1204).
#include <map>
#include <utility>
#include <vector>

#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/Reimport.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/refresh/CCustomImport.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CWnd;


class ZT5WIZARD_API CRefreshPropsBase {
public:
  using TStoredMapping = TFieldMapEntry;

  CRefreshPropsBase(XProject* chart, IDMAP* map) : m_idMap(map), m_chartProject(chart) {}
  virtual ~CRefreshPropsBase() = default;
  CRefreshPropsBase(const CRefreshPropsBase&) = default;
  CRefreshPropsBase& operator=(const CRefreshPropsBase&) = default;

  virtual bool IsMapFieldByIDAllowed(LONG) { return true; }

  // The mapping stored in the chart (index 8, or the old form at index 0); a damaged block leaves
  // it empty.
  void LoadFieldMapping();
  // The id map's entries whose source field the source project has, under its current name;
  // nothing is written without a source project or without such an entry.
  void SaveFieldMapping();
  const std::map<LONG, TStoredMapping>& GetStoredMapping() const { return m_storedMapping; }
  void SetSourceProject(XProject* source) { m_sourceProject = source; }
  // Chart field id -> (source field id, refreshed).
  IDMAP* GetIdMap() const { return m_idMap; }
  XProject* GetChartProject() const { return m_chartProject.get(); }
  XProject* GetSourceProject() const { return m_sourceProject.get(); }
  // The id map afresh: a stored mapping first, then the chart field's own name, then its id;
  // each source field feeds one chart field. Changes go to the handler with kind 1.
  void MatchFields(IImportRefreshErrorsHandler* handler);

protected:
  LONG OldToNew(LONG chartFieldId) const;
  LONG NewToOld(LONG sourceFieldId) const;

  IDMAP* m_idMap;
  std::map<LONG, TStoredMapping> m_storedMapping;
  XPtr<XProject> m_chartProject;
  XPtr<XProject> m_sourceProject;
};

class ZT5WIZARD_API CRefreshPropsMgr : public CRefreshPropsBase {
public:
  // The refresh options, bit by bit.
  enum EOption : DWORD {
    kApplySubchartRules = 0x1, kApplyChartRules = 0x2, kApplyPhotoManager = 0x4, kRefreshHier = 0x8,
    kRemoveOrphans = 0x10, kUseDataFilter = 0x20, kApplySortData = 0x40, kRefreshAuxLines = 0x80,
    kRefreshCombine = 0x100, kRefreshGroup = 0x200, kMaintainMapping = 0x400,
  };
  // The options this chart cannot use.
  enum EDisabled : DWORD {
    kDisablePhotoManager = 0x1, kDisableModifyDataFilter = 0x4, kDisableSubchartRules = 0x8,
    kDisableChartRules = 0x10, kDisableSortData = 0x20, kDisableAuxLines = 0x40, kDisableCombine = 0x80,
    kDisableGroup = 0x100,
  };

  enum EReadSourceRslt { kRead = 0, kReadCanceled = 1, kReadFailed = 2 };

  CRefreshPropsMgr(XProject* project, XZTDbMgr* database, IDMAP* map);

  bool IsMapFieldByIDAllowed(LONG fieldId) override;

  // The refresh itself: read, settings, matching, the final source project, then saved.
  bool ReimportFull(IImportRefreshErrorsHandler* handler);
  // The property sheet's read; a null path first checks that the stored source is there.
  bool ReimportShort(const WCHAR* path);
  // The source's records all read and their hierarchy built.
  bool BuildTree();
  // The data filter sheet over the whole source, its hierarchy rebuilt first; true when the
  // user confirmed.
  bool ModifyDataFilter();
  bool ModifySortData(bool& enabled);
  bool SelectNewSource(CString& path);
  // The options, the mapping, then the import manager's group, multi-record, advanced and
  // temporary settings.
  void Save();

  // The refreshable fields that are no pictures, in the chart's field order: what can identify
  // records.
  void GetProperUniqueFields(std::vector<LONG>& ids) const;

  LONG GetRefreshFieldId() const { return m_refreshFieldId; }
  void SetRefreshFieldId(LONG id) { m_refreshFieldId = id; }
  LONG GetSetupId() const { return m_setupId; }
  bool IsSetupInDatabase() const { return m_setupInDatabase; }
  void SetOwnerWnd(CWnd* owner) { m_owner = owner; }
  CCustomImport& GetCustomImport() { return m_customImport; }
  CString GetSourceFileName() const { return m_sourceFileName; }
  void SetNeedBuildTree() { m_treeStale = true; }
  void SetQuietMode(bool quiet) { m_quiet = quiet; }
  bool GetQuietMode() const { return m_quiet; }

  static bool GetFlag(DWORD word, DWORD mask) { return (word & mask) != 0; }
  static void SetFlag(DWORD& word, DWORD mask, bool on) { word = on ? word | mask : word & ~mask; }
  bool IsOption(EOption option) const { return GetFlag(m_options, option); }
  void SetOption(EOption option, bool on) { SetFlag(m_options, option, on); }
  bool IsDisabled(EDisabled option) const { return GetFlag(m_disabled, option); }

  bool IsApplySubchartRules() const { return IsOption(kApplySubchartRules); }
  void SetApplySubchartRules(bool on) { SetOption(kApplySubchartRules, on); }
  bool IsApplyChartRules() const { return IsOption(kApplyChartRules); }
  void SetApplyChartRules(bool on) { SetOption(kApplyChartRules, on); }
  bool IsApplyPhotoManager() const { return IsOption(kApplyPhotoManager); }
  void SetApplyPhotoManager(bool on) { SetOption(kApplyPhotoManager, on); }
  bool IsRefreshHier() const { return IsOption(kRefreshHier); }
  void SetRefreshHier(bool on) { SetOption(kRefreshHier, on); }
  bool IsRemoveOrphans() const { return IsOption(kRemoveOrphans); }
  void SetRemoveOrphans(bool on) { SetOption(kRemoveOrphans, on); }
  bool IsUseDataFilter() const { return IsOption(kUseDataFilter); }
  void SetUseDataFilter(bool on) { SetOption(kUseDataFilter, on); }
  bool IsApplySortData() const { return IsOption(kApplySortData); }
  void SetApplySortData(bool on) { SetOption(kApplySortData, on); }
  bool IsRefreshAuxLines() const { return IsOption(kRefreshAuxLines); }
  void SetRefreshAuxLines(bool on) { SetOption(kRefreshAuxLines, on); }
  bool IsRefreshCombine() const { return IsOption(kRefreshCombine); }
  void SetRefreshCombine(bool on) { SetOption(kRefreshCombine, on); }
  bool IsRefreshGroup() const { return IsOption(kRefreshGroup); }
  void SetRefreshGroup(bool on) { SetOption(kRefreshGroup, on); }
  bool IsMaintainMapping() const { return IsOption(kMaintainMapping); }
  void SetMaintainMapping(bool on) { SetOption(kMaintainMapping, on); }

  bool IsDisablePhotoManager() const { return IsDisabled(kDisablePhotoManager); }
  bool IsDisableModifyDataFilter() const { return IsDisabled(kDisableModifyDataFilter); }
  bool IsDisableSubchartRules() const { return IsDisabled(kDisableSubchartRules); }
  bool IsDisableChartRules() const { return IsDisabled(kDisableChartRules); }
  bool IsDisableSortData() const { return IsDisabled(kDisableSortData); }
  bool IsDisableAuxLines() const { return IsDisabled(kDisableAuxLines); }
  bool IsDisableCombine() const { return IsDisabled(kDisableCombine); }
  bool IsDisableGroup() const { return IsDisabled(kDisableGroup); }

protected:
  void LoadRefreshParams();
  void SaveRefreshParams();
  EReadSourceRslt ReadDataSource(bool refreshProps, bool showProgress, bool preview, bool keepTmp, const WCHAR* path);
  bool ReimportForRefreshProps(const WCHAR* path);
  static unsigned ReimportForRefreshPropsThreadFunc(void* arguments);
  bool ReimportForRefreshPropsInThread(const WCHAR* path);
  void CreateFinalProject();
  bool IsDataSourceAvailable();
  bool IsModifyFilterEnabled();

private:
  // The first full read since ReimportShort; marks the tree stale.
  bool ReadWholeSource();
  // The hierarchy built again with the data filter; the tree stays stale when that fails.
  bool RebuildTree();

  CWnd* m_owner = nullptr;
  CCustomImport m_customImport;
  CImportSortInfo m_sortInfo;
  CString m_sourceFileName;
  LONG m_refreshFieldId;
  LONG m_setupId = -1;
  bool m_setupInDatabase = true;
  bool m_filterChanged = false;
  bool m_sourceRead = false;
  bool m_treeStale = true;
  bool m_quiet = false;
  DWORD m_options = 0xCF;
  DWORD m_disabled = 0;
};

#pragma once
// One import: binds the chart being filled, runs the chosen adapter's Init so that it puts its
// steps at the head of the list, appends the engine's own steps and keeps the options those
// steps set. Every adapter talks back to the engine through this class.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "vlx/XPtr.h"

class CExpression;
class CFont;
class CImportTmpPids;
class XChPerson;
class XProperty;

enum ETopOfChart : int { kTopLargestBranch = 0, kTopPositionValue = 1, kTopReportsToValue = 2 };

// The advanced hierarchy options: kind 0 none, 1 a secondary hierarchy by the first and second
// value (its Position and Reports To field ids), 2 a chief position by the criterion.
struct ZT5WIZARD_API CAdvancedOptionsInfo {
  LONG m_reserved[2] = {-1, -1};
  LONG m_first = -1;
  LONG m_second = -1;
  XPtr<CExpression> m_criterion;
  int32_t m_kind = 0;
  bool operator==(const CAdvancedOptionsInfo& other) const;
};

class ZT5WIZARD_API CImportManager : public CWizardManager {
public:
  explicit CImportManager(XZTDbMgr* db);
  ~CImportManager() override;

  void PutMessage(EMessageType type, const WCHAR* text, LONG value) override;
  // The fonts that show a field's name or a person's value when the default font cannot; -1 for
  // an unknown field, -3 without a place for the answer or without such a value.
  void ResetHolder() override;
  LONG GetFieldFont(LONG field, CFont** font) override;
  LONG GetPersonFieldFont(LONG field, LONG person, CFont** font) override;

  using CWizardManager::Create;
  // Prepares a run over the project: the adapter's steps, then data settings and, when the
  // adapter asks for it and the caller allows it, hierarchy verification.
  virtual bool Create(XProject* project, XProject* settingsProject, bool dbStore, bool loadAdapter, bool verifyHierarchy);

  // The maps of the source's special columns; with `create` a new empty map replaces the held one.
  CMapFormat* GetMapFormat(bool create);
  CMapSpecial* GetMapSpecial(bool create);
  CMapBreakAt* GetMapBreakAt(bool create);

  // The source column a field came from; a negative id is ignored.
  void SetOrigFieldName(LONG fieldId, const CString& name);
  CString GetOrigFieldName(LONG fieldId) const;
  void ForgetOrigFieldName(LONG fieldId) { m_origFieldNames.erase(fieldId); }
  // The first field (by id) whose source name, lower-cased, is the given lower-case name; -1.
  LONG GetOrigNameFieldId(const CString& lowerName) const;
  // Adds every (lower-cased source name, field id); a name already there keeps its id.
  bool GetFieldsIdsNames(std::map<CString, LONG>* out) const;
  // Every field's current name becomes its source name.
  void StoreFieldNames();
  // A name that an earlier field has gets the first free number appended ("Dept1", "Dept2").
  void RenameIdenticalFields();

  // Special rows: the rows whose "special" column holds a text are taken out of the data and
  // kept with their "format" text, then the "special" field goes.
  void ReadSpecialSettings();
  // Appends the pair unless both are empty; always false.
  bool PushSpecialType(const CString& special, const CString& format);
  bool PopSpecialType(CString& special, CString& format);
  // Puts the pairs into the map; a special text already there keeps its format.
  void SetSpecifies(CMapSpecial* map);

  void SetExpression(CExpression* expression);
  CExpression* GetExpression() const { return m_expression.get(); }
  void SetGroupExpression(CExpression* expression);
  CExpression* GetGroupExpression() const { return m_groupExpression.get(); }

  void ClearSpecialTypes() { m_specialTypes.clear(); }

  // The adapter name that Create kept from the adapter's record.
  const CString& GetAdapterName() const { return m_adapterName; }
  bool IsFieldSetupRequired() const { return m_fieldSetupRequired; }
  bool GetQuietMode() const { return m_quiet; }
  void SetQuietMode(bool quiet) { m_quiet = quiet; }

  bool IsEnableGroups() const { return m_groups; }
  void SetEnableGroups(bool on) { m_groups = on; }
  bool IsEnableGroupLeafs() const { return m_groupLeafs; }
  void SetGroupLeafs(bool on) { m_groupLeafs = on; }
  bool IsGroupWithoutPeers() const { return m_groupWithoutPeers; }
  void SetGroupWithoutPeers(bool on) { m_groupWithoutPeers = on; }
  LONG GetGroupsFieldID() const { return m_groupsFieldId; }
  void SetGroupsFieldID(LONG id) { m_groupsFieldId = id; }
  bool IsEnableMRB() const { return m_mrb; }
  void SetEnableMRB(bool on) { m_mrb = on; }
  bool IsEnableMRBLeafsOnly() const { return m_mrbLeafsOnly; }
  void SetEnableMRBLeafsOnly(bool on) { m_mrbLeafsOnly = on; }
  bool IsEnableMRBWithoutPeers() const { return m_mrbWithoutPeers; }
  void SetEnableMRBWithoutPeers(bool on) { m_mrbWithoutPeers = on; }
  int32_t GetMultiRecordStyle() const { return m_multiRecordStyle; }
  void SetMultiRecordStyle(int32_t style) { m_multiRecordStyle = style; }
  bool IsEnableFlatten() const { return m_flatten; }
  void SetEnableFlatten(bool on) { m_flatten = on; }
  LONG GetMultiRecordsFieldID() const { return m_multiRecordsFieldId; }
  void SetMultiRecordsFieldID(LONG id) { m_multiRecordsFieldId = id; }
  bool isAutoUpdateDottedLine() const { return m_autoUpdateDottedLine; }
  void setAutoUpdateDottedLine(bool on) { m_autoUpdateDottedLine = on; }
  LONG getDottedLineID() const { return m_dottedLineId; }
  void setDottedLineID(LONG id) { m_dottedLineId = id; }
  CAdvancedOptionsInfo& getAdvancedOptionsInfo() { return m_advanced; }

  // The grouping (1242), multi-record (1230) and advanced-options (1237) records, through the
  // manager's own parameter store.
  void SaveGroupsInfo();
  void LoadGroupsInfo();
  void SaveMultiRecordsInfo();
  void LoadMultiRecordsInfo();
  void SaveAdvancedOptionsInfo();
  // A damaged record is reported and leaves no advanced options.
  void LoadAdvancedOptionsInfo();

  // The adapters of the program's folder, in look-up order.
  static CAdapterInfoList m_adapterInfoList;
  static void LoadAdaptersInfo(bool reload);
  static CAdapterInfoEx* FindAdapterInfo(const WCHAR* name);
  static CAdapterInfoEx* FindAdapterInfo(EAdapterSource source);

  bool IsDBStore() const { return m_dbStore; }
  // Database mode: a stored template; otherwise a settings project other than the run's.
  bool IsSavedDataAvailable() const override;
  // Runs the chart output over the finished steps; true when it loaded and ran.
  bool OnFinish() override;
  XZTDbMgr* GetDbMgr() const { return GetPidMgr()->GetDbMgr(); }

  // Parameter 1231: 0 the largest branch, 1 and 2 a position or reports-to value (whose text is
  // index 1); any other stored number reads as 2.
  ETopOfChart GetTopOfChartMethod(CString* name);
  void SetTopOfChartMethod(ETopOfChart method, const WCHAR* name);
  // The last import's folder and adapter, kept for every adapter alike.
  CString GetLastPath() const;
  void SetLastPath(const WCHAR* path);
  CString GetLastAdapater() const;
  void SetLastAdapater(const WCHAR* adapter);

  // A refresh run (target 100) only: bit 0 the position keys need no conversion, bit 1 narrow
  // settings were converted.
  void SetRefreshFlag(LONG mask, bool on);
  bool IsNeedConvertHashes() const;
  void ResetNeedConvertHashes() { SetRefreshFlag(1, true); }
  // Closes the update Create opened and forgets the project.
  void ClearXChart();
  void RestoreOperatingMode();

  // With a settings project the run's writes wait in an overlay: reads look there, then in the
  // project, then in the database store, and only SaveAllTmpPids writes them into the project.
  CString GetParamStringW(int pid, LONG index) override;
  void PutParamStringW(int pid, const WCHAR* value, LONG index) override;
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const override;
  void PutParamBinary(int pid, LONG size, const void* data, LONG index) override;
  double GetParamDouble(int pid, LONG index) const override;
  void PutParamDouble(int pid, double value, LONG index) override;
  CString GetParamValueW(int pid, LONG index) override;
  LONG GetParamLong(int pid, LONG index) const override;
  void PutParamLong(int pid, LONG value, LONG index) override;
  bool GetParamBool(int pid, LONG index) const override;
  void PutParamBool(int pid, bool value, LONG index) override;
  bool IsPidExists(int pid, LONG index) const override;
  void SaveAllTmpPids();
  // Puts the overlay's values into the database store's working values as well (the database
  // itself is not written), so that a template made of this run keeps them.
  void CopyTmpPidsToStore();
  void CopyTmpPids(CImportManager* other);
  // Forgets the parameter in the run's store (and in the settings project).
  void RemovePid(int pid, LONG index);
  // A refresh run over a set-up kept by an older version: the field table, the set-up log and
  // the merges are rewritten from their narrow-text form.
  void ConvertNonUnicodePids();

  // Copies of the first chart's chart style, text style and shadow, taken by Create; null when
  // the project had no chart.
  XProperty* GetChartStyleProp() const { return m_chartStyle.get(); }
  XProperty* GetTextStyleProp() const { return m_textStyle.get(); }
  XProperty* GetShadowProp() const { return m_shadow.get(); }

  // Ends the wizard sheet of a run that shows one, as Cancel would.
  void CancelImportWizard();

  // Gives every box field whose imported data needs another script a font that can show it,
  // unless the source said its data is ASCII (parameter 1002).
  void ChangeFieldsFont();

  // When the first chart has several top boxes, keeps who reports to whom below each of them
  // (MakeOrphansHierarchy then writes those links into the persons' data).
  void PrepareOrphansHierarchy();
  void MakeOrphansHierarchy();
  size_t GetOrphanLinkCount() const { return m_orphanLinks.size(); }

private:
  // None (cached as none) when a text needs nothing beyond the ANSI character set.
  CFont* GetTextFontByCP(const CString& text);
  void HoldProject(XProject* project);
  void LetProjectGo();
  // Loads the run's adapter, lets it describe itself and add its steps.
  bool RunAdapter(bool& verifyHierarchy);

  static bool m_bAdaptersInfoLoaded;

  XPtr<CMapFormat> m_mapFormat;
  XPtr<CMapSpecial> m_mapSpecial;
  XPtr<CMapBreakAt> m_mapBreakAt;
  std::map<LONG, CString> m_origFieldNames;
  CString m_adapterName;
  bool m_fieldSetupRequired = false;
  std::map<DWORD, std::unique_ptr<CFont>> m_fontsByCodePages;
  std::map<LONG, CFont*> m_fieldFonts;
  std::map<std::pair<LONG, LONG>, CFont*> m_personFieldFonts;
  bool m_dbStore = true;
  LONG m_savedMode = 0;
  XProject* m_settingsProject = nullptr;
  LONG m_refreshFlags = 0;
  XPtr<CExpression> m_expression;
  XPtr<CExpression> m_groupExpression;
  bool m_quiet = false;
  bool m_groups = false;
  bool m_groupLeafs = false;
  bool m_groupWithoutPeers = false;
  LONG m_groupsFieldId = -1;
  bool m_mrb = false;
  bool m_mrbLeafsOnly = false;
  bool m_mrbWithoutPeers = false;
  bool m_flatten = false;
  int32_t m_multiRecordStyle = 0;
  LONG m_multiRecordsFieldId = -1;
  bool m_autoUpdateDottedLine = false;
  LONG m_dottedLineId = -1;
  CAdvancedOptionsInfo m_advanced;
  std::vector<std::pair<CString, CString>> m_specialTypes;
  std::unique_ptr<CImportTmpPids> m_tmpPids;
  XPtr<XProperty> m_chartStyle;
  XPtr<XProperty> m_textStyle;
  XPtr<XProperty> m_shadow;
  std::vector<std::pair<XPtr<XChPerson>, XPtr<XChPerson>>> m_orphanLinks;
};

// A run over reference data: offers source fields and builds no chart at its end.
class ZT5WIZARD_API CReferenceManager : public CImportManager {
public:
  struct StringToVec {
    int id;
    CString name;
  };

  using CImportManager::CImportManager;
  bool OnFinish() override { return true; }

  void AddSourceFieldId(const CString& name, int id);
  const std::vector<StringToVec>& GetSourceFields() const { return m_sourceFields; }
  LONG GetRefFldId() const { return m_refFieldId; }
  void SetRefFldId(LONG id) { m_refFieldId = id; }
  LONG GetSrcFldId() const { return m_srcFieldId; }
  void SetSrcFldId(LONG id) { m_srcFieldId = id; }

private:
  std::vector<StringToVec> m_sourceFields;
  LONG m_refFieldId = -1;
  LONG m_srcFieldId = -1;
};

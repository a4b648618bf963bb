#pragma once
// One import: binds the chart being filled, runs the chosen adapter's Init so that it puts its
// steps at the head of the list, appends the engine's own steps and keeps the options those
// steps set. Every adapter talks back to the engine through this class.
#include <map>
#include <utility>
#include <vector>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "vlx/XPtr.h"

class CExpression;
class XProperty;

enum ETopOfChart : int { kTopLargestBranch = 0, kTopPositionValue = 1, kTopReportsToValue = 2 };

class ZT5WIZARD_API CImportManager : public CWizardManager {
public:
  explicit CImportManager(XZTDbMgr* db);
  ~CImportManager() override;

  void PutMessage(EMessageType type, const WCHAR* text, LONG value) override;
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

  // The adapters of the program's folder, in look-up order.
  static CAdapterInfoList m_adapterInfoList;
  static void LoadAdaptersInfo(bool reload);
  static CAdapterInfoEx* FindAdapterInfo(const WCHAR* name);
  static CAdapterInfoEx* FindAdapterInfo(EAdapterSource source);

  bool IsDBStore() const { return m_dbStore; }
  // Closes the update Create opened and forgets the project.
  void ClearXChart();
  void RestoreOperatingMode();

private:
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
  bool m_dbStore = true;
  LONG m_savedMode = 0;
  XPtr<CExpression> m_expression;
  XPtr<CExpression> m_groupExpression;
  bool m_quiet = false;
  std::vector<std::pair<CString, CString>> m_specialTypes;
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

#pragma once
// The base of every wizard's manager: the run parameters, the owned step list, the messages of
// the run and the parameter store that every step keeps its settings in. Because the steps keep
// nothing else, a run once made with pages replays without them (DoFinish).
#include <memory>
#include <vector>

#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/ICodePageHolder.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTDatabase/PidHolder.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/CString.h"
#include "vlx/IPidMgr.h"

class XProject;
class CXWizardPropSheet;

// How a run was started: 0 with pages, 1 from a stored shortcut (no adapter pages), 3 a
// re-import, 4 silent, 5 the new-chart wizard. Modes 0, 2 and 5 show a user interface.
enum ERunMode : int {
  kRunWizard = 0,
  kRunShortcut = 1,
  kRunReimport = 3,
  kRunSilent = 4,
  kRunNewChart = 5,
};

// Types 2 and 3 are errors.
enum EMessageType : int {
  kMessageNotice = 0,
  kMessageWarning = 1,
  kMessageError = 2,
  kMessageFatal = 3,
};

// The run parameters, copied in and out whole.
struct ZT5WIZARD_API CIPInfo {
  CString m_strInputSource;
  CString m_strSecondSource;
  CString m_strAdapterDLL;
  CString m_strOutputFile;
  ERunMode m_nRunMode = kRunWizard;
  EIPTarget m_nTarget{};
  LONG m_nValue = 0;
  LONG m_nTemplateId = 0;
  // The caller writes the chart (the command line's runner): the run leaves the output file to it
  // and opens no document of it.
  bool m_bSavedByCaller = false;
};

struct CStatisticRecord {
  EMessageType type;
  CString text;
  LONG value;
};

// The messages of a run, in the order they came.
class ZT5WIZARD_API CStatisticInfo {
public:
  void Add(EMessageType type, const WCHAR* text, LONG value) { m_records.push_back({type, CString(text), value}); }
  int GetSize() const { return static_cast<int>(m_records.size()); }
  const CStatisticRecord& GetAt(int index) const { return m_records.at(index); }

private:
  std::vector<CStatisticRecord> m_records;
};

class ZT5WIZARD_API CWizardManager : public IPidMgr, public ICodePageHolder {
public:
  explicit CWizardManager(XZTDbMgr* db);
  CWizardManager(const CWizardManager&) = delete;
  CWizardManager& operator=(const CWizardManager&) = delete;

  CStringA GetParamStringA(int pid, LONG index) override;
  void PutParamStringA(int pid, const char* value, LONG index) override;
  CString GetParamStringW(int pid, LONG index) override;
  void PutParamStringW(int pid, const WCHAR* value, LONG index) override;
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const override;
  void PutParamBinary(int pid, LONG size, const void* data, LONG index) override;
  double GetParamDouble(int pid, LONG index) const override;
  void PutParamDouble(int pid, double value, LONG index) override;
  CStringA GetParamValueA(int pid, LONG index) override;
  void PutParamValueA(int pid, const char* value, LONG index) override;
  CString GetParamValueW(int pid, LONG index) override;
  void PutParamValueW(int pid, const WCHAR* value, LONG index) override;
  LONG GetParamLong(int pid, LONG index) const override;
  void PutParamLong(int pid, LONG value, LONG index) override;
  bool GetParamBool(int pid, LONG index) const override;
  void PutParamBool(int pid, bool value, LONG index) override;
  bool IsPidExists(int pid, LONG index) const override;

  virtual ~CWizardManager();
  virtual bool OnFinish() { return true; }
  virtual bool IsSavedDataAvailable() const { return m_info.m_nTemplateId > 0; }
  virtual void PutMessage(EMessageType type, const WCHAR* text, LONG value);
  // Loads and executes the steps from the current one on, up to `stop`; the step that stopped
  // the walk becomes current and is returned, null when every step succeeded.
  virtual CWizardAction* DoFinish(bool, CWizardAction* stop);
  virtual bool Create(XProject*) { return true; }

  void ResetHolder() override {}
  LONG GetFieldCP(LONG, unsigned long&) override { return CPH_NOT_HANDLED; }
  LONG GetPersonFieldCP(LONG, LONG, unsigned long&) override { return CPH_NOT_HANDLED; }
  LONG GetFieldFont(LONG, CFont**) override { return CPH_NOT_HANDLED; }
  LONG GetPersonFieldFont(LONG, LONG, CFont**) override { return CPH_NOT_HANDLED; }

  void SetIPInfo(const CIPInfo& info);
  void GetIPInfo(CIPInfo& info) const { info = m_info; }
  const CString& GetInputSource() const { return m_info.m_strInputSource; }
  const CString& GetAdapterDLL() const { return m_info.m_strAdapterDLL; }
  const CString& GetOutputFile() const { return m_info.m_strOutputFile; }
  void SetOutputFile(const WCHAR* path) { m_info.m_strOutputFile = path; }
  ERunMode GetRunMode() const { return m_info.m_nRunMode; }
  EIPTarget GetTarget() const { return m_info.m_nTarget; }
  LONG GetTemplateId() const { return m_info.m_nTemplateId; }
  bool IsUIPresent() const;
  bool IsNewChartMode() const { return m_info.m_nRunMode == kRunWizard || m_info.m_nRunMode == kRunNewChart; }
  bool IsSavedByCaller() const { return m_info.m_bSavedByCaller; }
  CString GetAdapterName() const;
  // Forgets the store's working values.
  void Clear() { m_pidMgr->Clear(); }
  CDbPidMgrExt* GetPidMgr() const { return m_pidMgr.get(); }

  XProject* GetXProject() const { return m_project; }
  CWizardActionList* GetActionList() { return &m_actions; }
  CWizardAction* GetCurrentAction() const { return m_current; }
  void SetCurrentAction(CWizardAction* action) { m_current = action; }
  int GetPageNumber(const CWizardAction* action) const { return m_actions.Find(action); }
  bool IsLastAction(const CWizardAction* action) const;
  void RemoveAllActions() { m_actions.RemoveAll(); }

  // Set by the wizard sheet while it shows the run; not owned.
  CXWizardPropSheet* GetWizardPropSheet() const { return m_sheet; }
  CXWizardPropSheet* GetProgressFrm() const { return m_sheet; }
  void SetWizardPropSheet(CXWizardPropSheet* sheet) { m_sheet = sheet; }

  CStatisticInfo& GetStatisticInfo() { return m_statistics; }
  bool IsNeedProgress() const { return m_needProgress; }
  void SetNeedProgress(bool need) { m_needProgress = need; }
  bool IsCanceled() const { return m_canceled; }
  void SetCanceled(bool canceled) { m_canceled = canceled; }
  bool IsRefreshProps() const { return m_refreshProps; }
  // The largest number of records an adapter reads; -1 for no limit.
  int GetImportLimit() const { return m_importLimit; }
  void SetImportLimit(int limit) { m_importLimit = limit; }
  void SetIsRefreshProps(bool refreshProps) { m_refreshProps = refreshProps; }

protected:
  // The stored values of the run's template; false without a template.
  bool LoadTemplate();

  CIPInfo m_info;
  XProject* m_project = nullptr;

private:
  CWizardActionList m_actions;
  std::unique_ptr<CDbPidMgrExt> m_pidMgr;
  CWizardAction* m_current = nullptr;
  CXWizardPropSheet* m_sheet = nullptr;
  CStatisticInfo m_statistics;
  bool m_needProgress = true;
  bool m_canceled = false;
  bool m_refreshProps = false;
  int m_importLimit = -1;
};

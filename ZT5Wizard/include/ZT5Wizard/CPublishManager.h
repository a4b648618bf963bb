#pragma once
// The wizard manager of one publish job: it finds the publisher plug-ins beside the program,
// makes the job's target and keeps the job's settings in the settings database under the
// target's name. Create changes the project it is handed (its protection is reset, and the
// publish steps expand tags and lay it out): hand it a copy or a project of its own.
#include <memory>

#include "PubKit/CPubDocStructure.h"
#include "ZT5Wizard/CPublisherInfoList.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZT5Wizard/IPbTarget.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/GlobalMemory.h"

class CDataInterfaceHolder;
class XChSubChart;

class ZT5WIZARD_API CPublishManager : public CWizardManager {
public:
  explicit CPublishManager(XZTDbMgr* db);
  ~CPublishManager() override;

  bool Create(XProject* project) override;

  // Scans the program's folder once per process, again only when forced.
  static void LoadPublishersInfo(bool force);
  static bool IsTargetAvailable(EIPTarget target) { return m_publisherInfoList.FindTarget(target) != nullptr; }
  // The library of the publisher that serves the target; empty when none does.
  static CString GetTargetDllName(EIPTarget target);

  IPbTarget* GetPbTarget() const { return m_target.get(); }
  CString GetTargetName() const { return m_target ? CString(m_target->GetTargetName()) : CString(); }
  const WCHAR* GetDbAdapter(CString& adapter) const;

  void SetCurrentSubchart(XChSubChart* subChart);
  LONGLONG GetCurrentSubchart() const { return m_subChart; }
  void SetSilentMode(bool silent) { m_silent = silent; }
  bool IsSilentMode() const { return m_silent; }
  // After the options step added the target's steps: their pages, when the wizard shows.
  void RebuildWizardPages();
  // The publishing data of the project, made on first use and kept.
  CDataInterfaceHolder& GetDataInterface();

  bool WritePublishShortcut(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource);
  bool WriteRecentFile(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource,
                       const WCHAR* style);

  static CPublisherInfoList m_publisherInfoList;
  static bool m_bPublishersInfoLoaded;

private:
  LONGLONG m_subChart = -1;
  // The application's printer settings while a printer job may change them; given back at the end.
  HGLOBAL m_printMode = nullptr;
  HGLOBAL m_printNames = nullptr;
  bool m_printCopy = false;
  bool m_silent = false;
  std::unique_ptr<IPbTarget> m_target;
  std::unique_ptr<CDataInterfaceHolder> m_dataInterface;
};

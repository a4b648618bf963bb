#include "ZT5Wizard/CPublishManager.h"

#include "VLZtxx/ChartUtils.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "platform/ModuleLibrary.h"
#include "publish/settings/CPublishOptionsWA.h"
#include "publish/targets/PbTargets.h"
#include "vlx/XChart.h"
#include "vlx/XDataIO.h"

CPublisherInfoList CPublishManager::m_publisherInfoList;
bool CPublishManager::m_bPublishersInfoLoaded = false;

CPublishManager::CPublishManager(XZTDbMgr* db) : CWizardManager(db) { LoadPublishersInfo(false); }

CPublishManager::~CPublishManager() {
  if (!m_printCopy) return;
  if (IPrintDataHolder* holder = IPrintDataHolder::OfApp()) {
    holder->SetPrintData(m_printMode, m_printNames);
  } else {
    GlobalFree(m_printMode);
    GlobalFree(m_printNames);
  }
}

void CPublishManager::LoadPublishersInfo(bool force) {
  if (!force && m_bPublishersInfoLoaded) return;
  const std::string folder = GetModuleFolder();
  if (!folder.empty() && m_publisherInfoList.Load(folder)) m_bPublishersInfoLoaded = true;
}

CString CPublishManager::GetTargetDllName(EIPTarget target) {
  const CPublisherInfoEx* record = m_publisherInfoList.FindTarget(target);
  return record ? record->libraryPath : CString();
}

bool CPublishManager::Create(XProject* project) {
  m_project = project;
  if (project) vlxutils::SetProjectProtectType(project, efpNone, nullptr);
  m_target = CreatePbTarget(GetTarget());
  if (m_target) GetPidMgr()->SetAdapterName(m_target->GetTargetName());
  if (GetActionList()->IsEmpty()) GetActionList()->AddTail(new CPublishOptionsWA(this));
  SetCurrentAction(GetActionList()->GetHead());
  if (GetTarget() == kTargetPrint && !m_printCopy && IPrintDataHolder::OfApp()) {
    m_printCopy = CPrintHelper::GetAppPrintCopy(m_printMode, m_printNames);
    if (!m_printCopy) m_printMode = GlobalFree(m_printMode);
  }
  return true;
}

const WCHAR* CPublishManager::GetDbAdapter(CString& adapter) const {
  adapter = GetTargetName();
  return adapter.GetString();
}

void CPublishManager::SetCurrentSubchart(XChSubChart* subChart) { m_subChart = subChart ? subChart->GetKey64() : -1; }

CDataInterfaceHolder& CPublishManager::GetDataInterface() {
  if (!m_dataInterface) m_dataInterface = std::make_unique<CDataInterfaceHolder>(m_project, nullptr, nullptr, nullptr, false);
  return *m_dataInterface;
}

bool CPublishManager::WritePublishShortcut(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource) {
  return GetPidMgr()->WritePublishShortcut(title, target, inputSource, outputSource);
}

bool CPublishManager::WriteRecentFile(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource,
                                      const WCHAR* style) {
  return GetPidMgr()->WriteRecentFile(title, target, inputSource, outputSource, style);
}

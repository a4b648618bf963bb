#include "ZT5Wizard/CWizardManager.h"

#include "platform/ui/MessageBox.h"

CWizardManager::CWizardManager(XZTDbMgr* db) : m_pidMgr(std::make_unique<CDbPidMgrExt>(db)) {}

CWizardManager::~CWizardManager() { RemoveAllActions(); }

CStringA CWizardManager::GetParamStringA(int pid, LONG index) { return m_pidMgr->GetParamStringA(pid, index); }
void CWizardManager::PutParamStringA(int pid, const char* value, LONG index) { m_pidMgr->PutParamStringA(pid, value, index); }
CString CWizardManager::GetParamStringW(int pid, LONG index) { return m_pidMgr->GetParamStringW(pid, index); }
void CWizardManager::PutParamStringW(int pid, const WCHAR* value, LONG index) { m_pidMgr->PutParamStringW(pid, value, index); }
LONG CWizardManager::GetParamBinary(int pid, LONG size, void* buffer, LONG index) const {
  return m_pidMgr->GetParamBinary(pid, size, buffer, index);
}
void CWizardManager::PutParamBinary(int pid, LONG size, const void* data, LONG index) {
  m_pidMgr->PutParamBinary(pid, size, data, index);
}
double CWizardManager::GetParamDouble(int pid, LONG index) const { return m_pidMgr->GetParamDouble(pid, index); }
void CWizardManager::PutParamDouble(int pid, double value, LONG index) { m_pidMgr->PutParamDouble(pid, value, index); }
CStringA CWizardManager::GetParamValueA(int pid, LONG index) { return GetParamStringA(pid, index); }
void CWizardManager::PutParamValueA(int pid, const char* value, LONG index) { PutParamStringA(pid, value, index); }
CString CWizardManager::GetParamValueW(int pid, LONG index) { return GetParamStringW(pid, index); }
void CWizardManager::PutParamValueW(int pid, const WCHAR* value, LONG index) { PutParamStringW(pid, value, index); }
LONG CWizardManager::GetParamLong(int pid, LONG index) const { return m_pidMgr->GetParamLong(pid, index); }
void CWizardManager::PutParamLong(int pid, LONG value, LONG index) { m_pidMgr->PutParamLong(pid, value, index); }
bool CWizardManager::GetParamBool(int pid, LONG index) const { return m_pidMgr->GetParamBool(pid, index); }
void CWizardManager::PutParamBool(int pid, bool value, LONG index) { m_pidMgr->PutParamBool(pid, value, index); }
bool CWizardManager::IsPidExists(int pid, LONG index) const { return m_pidMgr->IsPidExists(pid, index); }

void CWizardManager::SetIPInfo(const CIPInfo& info) {
  m_info = info;
  m_pidMgr->SetTemplateId(info.m_nTemplateId);
}

bool CWizardManager::IsUIPresent() const {
  const int mode = m_info.m_nRunMode;
  return mode == kRunWizard || mode == 2 || mode == kRunNewChart;
}

CString CWizardManager::GetAdapterName() const {
  CString name;
  m_pidMgr->GetDbAdapter(name);
  return name;
}

bool CWizardManager::LoadTemplate() {
  const LONG id = m_pidMgr->GetDbTemplId();
  XZTDbMgr* db = m_pidMgr->GetDbMgr();
  return id >= 1 && db && db->ReadTemplate(id);
}

bool CWizardManager::IsLastAction(const CWizardAction* action) const {
  return !m_actions.IsEmpty() && m_actions.GetTail() == action;
}

void CWizardManager::PutMessage(EMessageType type, const WCHAR* text, LONG value) {
  m_statistics.Add(type, text, value);
  if (text && (type == kMessageError || type == kMessageFatal)) AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

CWizardAction* CWizardManager::DoFinish(bool, CWizardAction* stop) {
  int index = m_current ? m_actions.Find(m_current) : 0;
  for (; index >= 0 && index < m_actions.GetCount(); ++index) {
    CWizardAction* action = m_actions.GetAt(index);
    if (action == stop || !action->Load() || !action->Execute()) {
      m_current = action;
      return action;
    }
  }
  m_current = nullptr;
  return nullptr;
}

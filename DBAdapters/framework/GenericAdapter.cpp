#include "framework/GenericAdapter.h"

#include "framework/AdapterLoginDlg.h"
#include "DBAdapters/DefinitionFile.h"
#include "ZT5Wizard/CImportManager.h"

CGenericAdapter::CGenericAdapter(CImportManager* manager)
    : m_guard(manager ? manager->GetXProject() : nullptr, true, 0),
      m_manager(manager),
      m_records(std::make_unique<CRecordBuffer>(manager)) {}

CGenericAdapter::~CGenericAdapter() { m_records.reset(); }

bool IsTrueSetting(const CString& value) {
  for (const char16_t* word : {u"1", u"yes", u"on", u"true"})
    if (value.CompareNoCase(word) == 0) return true;
  return false;
}

bool CGenericAdapter::AskLogonWhereDefined(const dbadapter::CIniSection* schema) {
  const bool ask = schema && IsTrueSetting(schema->GetValue(u"AskLogin"));
  m_manager->PutParamBool(adapterparam::kAskLogon, ask, -1);
  if (!ask) return true;
  CString login, password;
  if (!AskLogon(login, password)) return false;
  m_manager->PutParamStringW(adapterparam::kLogin, login.GetString(), -1);
  m_manager->PutParamStringW(adapterparam::kPassword, password.GetString(), -1);
  return true;
}

void CGenericAdapter::ApplyStoredLogon(const CString& userKey, const CString& passwordKey) {
  if (!m_manager->GetParamBool(adapterparam::kAskLogon, -1)) return;
  SetDefinitionValue(u"CONNECT", userKey + u"=" + m_manager->GetParamValueW(adapterparam::kLogin, -1));
  SetDefinitionValue(u"CONNECT", passwordKey + u"=" + m_manager->GetParamValueW(adapterparam::kPassword, -1));
}

bool CGenericAdapter::AskLogon(CString& login, CString& password) {
  CAdapterLoginDlg dialog;
  if (dialog.DoModal() != IDOK) return false;
  login = dialog.m_login;
  password = dialog.m_password;
  return true;
}

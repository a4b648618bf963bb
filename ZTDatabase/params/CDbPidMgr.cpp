#include "ZTDatabase/PidHolder.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "dbmanager/DbStrings.h"
#include "params/StoredText.h"

namespace {

// A stored value equal to its default is removed on reading, except for these ids.
constexpr int kKeptAtDefault = 1068;

LONG PidOf(int64_t key) { return static_cast<LONG>(static_cast<uint32_t>(key)); }
LONG IndexOf(int64_t key) { return static_cast<LONG>(static_cast<uint64_t>(key) >> 32); }

}  // namespace

int64_t CDbPidMgr::MakeKey(LONG pid, LONG index) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(index)) << 32) |
                              static_cast<uint64_t>(static_cast<int64_t>(pid)));
}

void CDbPidMgr::Clear() {
  m_removed.clear();
  m_working.clear();
}

EPidSource CDbPidMgr::GetMappedParam(int64_t key, CString& value) const {
  if (m_removed.count(key)) {
    value.Empty();
    return PidSourceRemoved;
  }
  if (auto found = m_working.find(key); found != m_working.end()) {
    value = found->second;
    return PidSourceWorking;
  }
  value.Empty();
  if (m_defaults) static_cast<const CDbPidMgr*>(m_defaults)->GetMappedParam(key, value);
  return PidSourceDefault;
}

void CDbPidMgr::PutMappedParam(int64_t key, const WCHAR* value) const {
  if (value) {
    m_removed.erase(key);
    m_working[key] = value;
  } else {
    m_removed[key] = 0;
    m_working.erase(key);
  }
}

EPidSource CDbPidMgr::ReadTemplateValue(CString& text, LONG pid, LONG index) const {
  XZTDbMgr* manager = GetDbMgr();
  const LONG templateId = GetDbTemplId();
  CString adapterName, stored;
  const WCHAR* adapter = GetDbAdapter(adapterName);
  if (!manager->GetParamValueW(adapter, pid, stored, templateId, index)) return PidSourceDefault;
  CString value;
  const EStoredText form = FromStoredText(pid, stored, value);
  if (value == text && pid != kKeptAtDefault) {
    manager->DeleteParamValue(adapter, pid, templateId, index, -1);
    return PidSourceDefault;
  }
  if (form == EStoredText::SecretInClear && ToStoredText(pid, value, stored) && manager->BeginTrans() >= 0) {
    manager->PutParamValueW(adapter, pid, stored, templateId, index);
    if (manager->WriteTemplate()) manager->CommitTrans();
    else manager->RollbackTrans();
  }
  text = value;
  PutMappedParam(MakeKey(pid, index), value);
  return PidSourceDatabase;
}

EPidSource CDbPidMgr::GetParam(CString& value, LONG pid, LONG index, const WCHAR* adapter) const {
  m_lastSource = PidSourceNone;
  CString text;
  XZTDbMgr* manager = GetDbMgr();
  if (adapter) {
    if (manager) {
      CString stored;
      manager->GetParamValueW(adapter, pid, stored, 0, index);
      if (FromStoredText(pid, stored, text) == EStoredText::SecretInClear && !text.IsEmpty() && ToStoredText(pid, text, stored))
        manager->PutParamValueW(adapter, pid, stored, 0, index);
      m_lastSource = PidSourceDatabase;
    }
  } else {
    m_lastSource = GetMappedParam(MakeKey(pid, index), text);
    if (m_lastSource == PidSourceDefault && manager && GetDbTemplId() >= 1) m_lastSource = ReadTemplateValue(text, pid, index);
  }
  value = text;
  m_lastText = text;
  return m_lastSource;
}

void CDbPidMgr::PutParam(const WCHAR* value, LONG pid, LONG index, const WCHAR* adapter) {
  if (!adapter) return PutMappedParam(MakeKey(pid, index), value);
  XZTDbMgr* manager = GetDbMgr();
  if (!manager) return;
  CString stored;
  if (!value) manager->DeleteParamValue(adapter, pid, 0, index, -1);
  else if (ToStoredText(pid, value, stored)) manager->PutParamValueW(adapter, pid, stored, 0, index);
}

bool CDbPidMgr::StoreWorkingValues(XZTDbMgr& manager, LONG templateId, const WCHAR* adapter) {
  // Only a template of this user is written.
  if (!manager.ReadTemplate(templateId)) return false;
  for (const auto& [key, mark] : m_removed)
    if (!manager.DeleteParamValue(adapter, PidOf(key), templateId, IndexOf(key), -1)) return false;
  for (const auto& [key, value] : m_working) {
    CString stored;
    if (!ToStoredText(PidOf(key), value, stored) || !manager.PutParamValueW(adapter, PidOf(key), stored, templateId, IndexOf(key)))
      return false;
  }
  return manager.WriteTemplate();
}

LONG CDbPidMgr::WriteTemplate(LONG templateId, const WCHAR* name) {
  XZTDbMgr* manager = GetDbMgr();
  if (!manager) return 0;
  CString adapterName;
  const WCHAR* adapter = GetDbAdapter(adapterName);
  if (manager->BeginTrans() < 0) return 0;
  if (templateId <= 0) templateId = CreateTemplate(name, adapter);
  if (templateId <= 0 || !StoreWorkingValues(*manager, templateId, adapter)) {
    manager->RollbackTrans();
    // The cache may hold rows the rollback took back: read the template as it is again.
    if (templateId > 0) manager->ReadTemplate(templateId);
    return 0;
  }
  if (manager->CommitTrans() != S_OK) {
    manager->ReadTemplate(templateId);
    return 0;
  }
  return templateId;
}

LONG CDbPidMgr::CreateTemplate(const WCHAR* name, const WCHAR* adapter) {
  XZTDbMgr* manager = GetDbMgr();
  if (!manager) return 0;
  TemplateRecord record;
  record.m_Name = u"Template<" + CString(name) + u">";
  record.m_Adapter = adapter;
  record.m_UserID = manager->GetUserID();
  LONG id = 0;
  return manager->AddRecord(record, &id, 0) ? id : 0;
}

LONG CDbPidMgr::ChooseTemplate(const WCHAR* inputSource, short) {
  XZTDbMgr* manager = GetDbMgr();
  if (!inputSource || !*inputSource || !manager) return 0;
  CString adapter;
  return manager->GetPreferTemplate(inputSource, GetDbAdapter(adapter));
}

bool CDbPidMgr::WritePublishShortcut(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource) {
  XZTDbMgr* manager = GetDbMgr();
  if (!manager) return true;
  // One transaction, so that a failure keeps the earlier shortcut with its template.
  if (manager->BeginTrans() < 0) return false;
  const UINT failure = ReplaceShortcut(*manager, title, target, inputSource, outputSource);
  if (failure == 0 && manager->CommitTrans() == S_OK) return true;
  if (failure != 0) {
    manager->RollbackTrans();
    XZTDbMgr::ShowMessage(DbString(failure, title));
  }
  return false;
}

UINT CDbPidMgr::ReplaceShortcut(XZTDbMgr& manager, const WCHAR* title, short target, const WCHAR* inputSource,
                                const WCHAR* outputSource) {
  ShortcutsRecord row;
  CDbCondition where;
  where.Equal("UserID", int64_t{manager.GetUserID()}).EqualIgnoringCase("InputSourceName", CString(inputSource)).Equal("Target", int64_t{target});
  if (outputSource && *outputSource) where.Equal("OutputSourceName", CString(outputSource));
  const bool found = manager.GetFirstRecord(row, where, {}, false, false);
  if (found && row.m_TemplateID > 0 && !manager.DeleteTemplate(row.m_TemplateID)) return IDS_CANNOT_DELETE_TEMPLATE;
  const LONG templateId = WriteTemplate(0, title);
  if (templateId == 0) return IDS_CANNOT_CREATE_SHORTCUT;
  row.m_OutputSourceName = outputSource;
  row.m_TemplateID = templateId;
  if (found) return manager.UpdateRecord(row, {}) ? 0 : IDS_CANNOT_UPDATE_RECORD;
  CString adapter;
  row.m_ID = 0;
  row.m_UserID = manager.GetUserID();
  row.m_InputSourceName = inputSource;
  row.m_Style.Empty();
  row.m_Adapter = GetDbAdapter(adapter);
  row.m_Title = title;
  row.m_Target = target;
  return manager.AddShortcut(row) ? 0 : IDS_CANNOT_CREATE_SHORTCUT;
}

bool CDbPidMgr::WriteRecentFile(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource,
                                const WCHAR* style) {
  XZTDbMgr* manager = GetDbMgr();
  if (!manager) return true;
  CString adapter;
  ImportDataRecord row;
  row.m_TemplateID = GetDbTemplId();
  if (row.m_TemplateID < 1) row.m_TemplateID = WriteTemplate(0, title);
  row.m_InputSourceName = inputSource;
  row.m_OutputSourceName = outputSource;
  row.m_Style = style;
  row.m_Adapter = GetDbAdapter(adapter);
  row.m_Title = title;
  row.m_Target = target;
  return manager->AddImportData(row);
}

void CDbPidMgr::WriteParamValue(const CString& value, LONG templateId, int attrId, LONG attrIndex) {
  if (XZTDbMgr* manager = GetDbMgr()) manager->WriteParamValue(value, templateId, attrId, attrIndex);
}

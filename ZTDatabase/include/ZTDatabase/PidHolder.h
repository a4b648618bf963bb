#pragma once
// Parameter holders: the working values of one import or publish run over the settings
// database's template of the run and the built-in defaults. Values are texts; the typed
// operations convert at the interface ("%i", "%f", "1"/"0", ASCII85 for byte blocks). A non-null
// adapter reads and writes the user's per-adapter default settings instead.
#include <cstdint>
#include <map>

#include "platform/CString.h"
#include "platform/Types.h"

class XZTDbMgr;

enum EPidSource {
  PidSourceNone = 0,
  PidSourceDatabase = 1,
  PidSourceWorking = 2,
  PidSourceDefault = 3,
  PidSourceRemoved = 4,
};

class CPidHolder {
public:
  virtual ~CPidHolder() = default;

  virtual EPidSource GetParam(CString& value, LONG pid, LONG index, const WCHAR* adapter) const = 0;
  virtual void PutParam(const WCHAR* value, LONG pid, LONG index, const WCHAR* adapter) = 0;
  virtual XZTDbMgr* GetDbMgr() const = 0;
  virtual LONG GetDbTemplId() const = 0;
  virtual const WCHAR* GetDbAdapter(CString& adapter) const = 0;

  CStringA GetParamStringA(int pid, LONG index, const WCHAR* adapter = nullptr) const;
  void PutParamStringA(int pid, const char* value, LONG index, const WCHAR* adapter = nullptr);
  CString GetParamStringW(int pid, LONG index, const WCHAR* adapter = nullptr) const;
  void PutParamStringW(int pid, const WCHAR* value, LONG index, const WCHAR* adapter = nullptr);
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index, const WCHAR* adapter = nullptr) const;
  void PutParamBinary(int pid, LONG size, const void* data, LONG index, const WCHAR* adapter = nullptr);
  double GetParamDouble(int pid, LONG index, const WCHAR* adapter = nullptr) const;
  void PutParamDouble(int pid, double value, LONG index, const WCHAR* adapter = nullptr);
  CStringA GetParamValueA(int pid, LONG index, const WCHAR* adapter = nullptr) const { return GetParamStringA(pid, index, adapter); }
  void PutParamValueA(int pid, const char* value, LONG index, const WCHAR* adapter = nullptr) { PutParamStringA(pid, value, index, adapter); }
  CString GetParamValueW(int pid, LONG index, const WCHAR* adapter = nullptr) const { return GetParamStringW(pid, index, adapter); }
  void PutParamValueW(int pid, const WCHAR* value, LONG index, const WCHAR* adapter = nullptr) { PutParamStringW(pid, value, index, adapter); }
  LONG GetParamLong(int pid, LONG index, const WCHAR* adapter = nullptr) const;
  void PutParamLong(int pid, LONG value, LONG index, const WCHAR* adapter = nullptr);
  // An absent value reads true.
  bool GetParamBool(int pid, LONG index, const WCHAR* adapter = nullptr) const;
  void PutParamBool(int pid, bool value, LONG index, const WCHAR* adapter = nullptr);
  // True when the text read is not empty, so a parameter with a non-empty default always exists.
  bool IsPidExists(int pid, LONG index, const WCHAR* adapter = nullptr) const;

protected:
  virtual EPidSource GetMappedParam(int64_t key, CString& value) const = 0;
  virtual void PutMappedParam(int64_t key, const WCHAR* value) const = 0;
};

class CDefaultPidMgr;

class CDbPidMgr : public CPidHolder {
public:
  EPidSource GetParam(CString& value, LONG pid, LONG index, const WCHAR* adapter) const override;
  void PutParam(const WCHAR* value, LONG pid, LONG index, const WCHAR* adapter) override;

  EPidSource GetPidSource() const { return m_lastSource; }
  const CString& GetPidString() const { return m_lastText; }
  // Forgets the working values and the removal marks.
  void Clear();
  LONG ChooseTemplate(const WCHAR* inputSource, short);
  LONG CreateTemplate(const WCHAR* name, const WCHAR* adapter);
  // Makes the working values permanent in the template (a new one when templateId is 0 or
  // less); the template's id, or 0 when nothing was written (and the database is as before).
  LONG WriteTemplate(LONG templateId, const WCHAR* name);
  bool WritePublishShortcut(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource);
  bool WriteRecentFile(const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource,
                       const WCHAR* style);
  void WriteParamValue(const CString& value, LONG templateId, int attrId, LONG attrIndex);

  // The holder of the built-in defaults; set while the library is loaded.
  static CDefaultPidMgr* m_defaults;

  // The key of a parameter: the index in the high half, the id sign-extended in the low.
  static int64_t MakeKey(LONG pid, LONG index);

protected:
  EPidSource GetMappedParam(int64_t key, CString& value) const override;
  void PutMappedParam(int64_t key, const WCHAR* value) const override;

  mutable std::map<int64_t, int> m_removed;
  mutable std::map<int64_t, CString> m_working;
  mutable EPidSource m_lastSource = PidSourceNone;
  mutable CString m_lastText;

private:
  EPidSource ReadTemplateValue(CString& text, LONG pid, LONG index) const;
  bool StoreWorkingValues(XZTDbMgr& manager, LONG templateId, const WCHAR* adapter);
  // 0, or the message of the step that failed.
  UINT ReplaceShortcut(XZTDbMgr& manager, const WCHAR* title, short target, const WCHAR* inputSource, const WCHAR* outputSource);
};

class CDefaultPidMgr : public CDbPidMgr {
public:
  CDefaultPidMgr();
  ~CDefaultPidMgr() override;

  XZTDbMgr* GetDbMgr() const override { return nullptr; }
  LONG GetDbTemplId() const override { return 0; }
  const WCHAR* GetDbAdapter(CString& adapter) const override {
    adapter.Empty();
    return nullptr;
  }

protected:
  EPidSource GetMappedParam(int64_t key, CString& value) const override;
  void PutMappedParam(int64_t, const WCHAR*) const override {}
};

// The import engine's holder: the manager it was built with, the template of the run (-1 until
// set) and the adapter of the run.
class CDbPidMgrExt : public CDbPidMgr {
public:
  explicit CDbPidMgrExt(XZTDbMgr* manager) : m_manager(manager) {}

  XZTDbMgr* GetDbMgr() const override { return m_manager; }
  LONG GetDbTemplId() const override { return m_templateId; }
  const WCHAR* GetDbAdapter(CString& adapter) const override {
    adapter = m_adapter;
    return adapter.GetString();
  }
  void SetTemplateId(LONG templateId) { m_templateId = templateId; }
  void SetAdapterName(const CString& adapter) { m_adapter = adapter; }

private:
  XZTDbMgr* m_manager;
  LONG m_templateId = -1;
  CString m_adapter;
};

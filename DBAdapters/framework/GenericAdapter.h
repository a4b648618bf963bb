#pragma once
// The framework every database adapter plug-in builds on: the adapter interface with its base
// class, which holds the project guard, the manager and the record buffer for one Init call, and
// the logon protocol of the definition-file adapters.
#include <memory>

#include "DBAdapters/RecordBuffer.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "platform/CString.h"

class CImportManager;

namespace dbadapter {
class CIniSection;
}

// Parameters the database adapters exchange with the import manager (index -1).
namespace adapterparam {
constexpr int kLogin = 10003;
constexpr int kPassword = 10004;
constexpr int kAskLogon = 10005;
constexpr int kAdapterRan = 1167;
constexpr int kIdField = 1016;
constexpr int kManagerIdField = 1017;
}  // namespace adapterparam

class IGenericAdapter {
public:
  virtual CString GetKind() = 0;
  virtual CImportManager* GetManager() = 0;
  virtual bool IsClientAvailable() = 0;
  virtual bool InitializeClient() = 0;
  virtual bool ReleaseClient() = 0;
  // Opens the "file://" source; false stops the run.
  virtual bool OpenDefinition(const CString& source) = 0;
  // Puts "key=value" into the opened definition's section, in place of the same key.
  virtual void SetDefinitionValue(const CString& section, const CString& entry) = 0;
  virtual bool TestConnection() = 0;
  virtual CString GetSourcePath() = 0;
  virtual bool Import() = 0;
  virtual ~IGenericAdapter() = default;
};

class CGenericAdapter : public IGenericAdapter {
public:
  explicit CGenericAdapter(CImportManager* manager);
  ~CGenericAdapter() override;

  CString GetKind() override { return u"GENERIC"; }
  CImportManager* GetManager() override { return m_manager; }
  bool IsClientAvailable() override { return false; }
  bool InitializeClient() override { return false; }
  bool ReleaseClient() override { return false; }
  bool OpenDefinition(const CString&) override { return false; }
  void SetDefinitionValue(const CString&, const CString&) override {}
  bool TestConnection() override { return false; }
  CString GetSourcePath() override { return u""; }
  bool Import() override { return false; }

  CRecordBuffer& GetRecordBuffer() { return *m_records; }

protected:
  // Logon steps of the open: whether the schema section asks for a logon goes to parameter 10005;
  // when it does, the user is asked, and the login and password go to 10003 and 10004. False when
  // the user cancels.
  bool AskLogonWhereDefined(const dbadapter::CIniSection* schema);
  // Before connecting: a stored logon goes into the definition's CONNECT section under the keys.
  void ApplyStoredLogon(const CString& userKey = u"UID", const CString& passwordKey = u"PWD");
  // The logon dialog; false for Cancel.
  virtual bool AskLogon(CString& login, CString& password);

private:
  CProjectUpdateGuard m_guard;
  CImportManager* m_manager;
  std::unique_ptr<CRecordBuffer> m_records;
};

// "1", "yes", "on" or "true", in any case.
bool IsTrueSetting(const CString& value);
